#!/usr/bin/env python3
"""Fails when a translation catalogue is behind the sources.

Runs lupdate over src/ into copies of the .ts files (the files themselves stay as
they are) and reports every text without a finished translation and every entry
whose text has left the code. Usage:
    check-catalogues.py LUPDATE SOURCE_ROOT TS_FILE...
"""
import pathlib
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET


def main():
    if len(sys.argv) < 4:
        print(__doc__)
        return 2
    lupdate, root, catalogues = sys.argv[1], pathlib.Path(sys.argv[2]), [pathlib.Path(p) for p in sys.argv[3:]]
    problems = 0
    with tempfile.TemporaryDirectory() as work:
        copies = []
        for ts in catalogues:
            copy = pathlib.Path(work) / ts.name
            shutil.copyfile(ts, copy)
            copies.append(copy)
        sources = [str(root / 'src' / layer) for layer in ('core', 'ui', 'app')]
        run = subprocess.run([lupdate, '-silent', '-locations', 'none', *sources, '-ts', *map(str, copies)],
                             capture_output=True, text=True)
        if run.returncode != 0:
            print(run.stdout + run.stderr)
            return 1
        for ts, copy in zip(catalogues, copies):
            tree = ET.parse(copy)
            for context in tree.getroot().iter('context'):
                name = context.findtext('name')
                for message in context.iter('message'):
                    source = message.findtext('source')
                    translation = message.find('translation')
                    kind = translation.get('type') if translation is not None else 'unfinished'
                    forms = [f.text for f in translation.iter('numerusform')] if translation is not None else []
                    empty = not (translation.text or '').strip() and not any((f or '').strip() for f in forms)
                    if kind in ('unfinished', 'vanished', 'obsolete') or empty:
                        what = 'gone from the code' if kind in ('vanished', 'obsolete') else 'not translated'
                        print(f'{ts.name}: {name}: "{source}": {what}')
                        problems += 1
    if problems:
        print(f'{problems} catalogue entries need work: run the update_translations target and translate them '
              '(Qt Linguist or by hand).')
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
