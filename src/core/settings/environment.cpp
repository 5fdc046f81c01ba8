/*
 * Holds the one Environment, created on first use and replaced whole.
 */
#include "settings/environment.h"

Environment &Environment::current()
{
    static Environment environment;
    return environment;
}

void Environment::install(Environment environment)
{
    current() = std::move(environment);
}
