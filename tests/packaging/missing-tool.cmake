message(FATAL_ERROR "${TOOL} is not installed: run scripts/setup-deps.sh and configure again")
