#!/usr/bin/env python3
"""Fails when a text the reader sees is not translatable.

Looks through src/ui, src/app and the notices of src/core for:
- a literal with Bengali letters that is not inside tr()/QCoreApplication::translate
  or QT_TRANSLATE_NOOP (Bengali is always shown to someone);
- a literal with a word of Latin letters handed straight to what a reader sees or
  hears: texts, tooltips, accessible names, placeholders, titles, menu entries,
  toasts and notices.
A line that really must not be translated ends with a comment `// own name` (a
language shown in its own words), `// not shown` (a measure, a document's metadata) or
`// content sample` (text standing for a post's own, such as the page settings' sample).
"""
import pathlib
import re
import sys

ROOT = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else '.').resolve()
LITERAL = re.compile(r'(QStringLiteral|QLatin1String|QString::fromUtf8|u)\s*\(?\s*"((?:[^"\\]|\\.)*)"')
BENGALI = re.compile('[\u0980-\u09FF]')
WORD = re.compile(r'[A-Za-z]{2,}')
SHOWN = re.compile(r'(setToolTip|setAccessibleName|setAccessibleDescription|setPlaceholderText|setWindowTitle|'
                   r'setText|addAction|getText|toast|notice|snack|showMessage|\.placeholder\s*=|\.snackMsg\s*=|'
                   r'\.label\s*=|\.title\s*=)\s*\(?\s*$')
MARKERS = ('// own name', '// not shown', '// content sample')
# Object names handed first to a row or an action, markup, colour codes.
IDENTIFIER = re.compile(r'^[a-z][A-Za-z0-9]*$')
HEX = re.compile(r'^#[0-9A-Fa-f]{6,8}$')


def problems(path):
    text = path.read_text(encoding='utf-8')
    lines = text.split('\n')
    # A literal may open on the line after its QStringLiteral( : the whole file is read at once.
    for m in LITERAL.finditer(text):
        number = text.count('\n', 0, m.start()) + 1
        line = lines[number - 1]
        stripped = line.strip()
        if stripped.startswith('//') or stripped.startswith('#') or any(k in line for k in MARKERS):
            continue
        if any(k in line for k in ('qWarning', 'qDebug', 'Log::print', 'qInfo', 'fprintf')):
            continue
        if m.group(1) == 'u' and not re.search(r'\bu"', m.group(0)):
            continue
        body = m.group(2)
        before = text[text.rfind('\n', 0, m.start()) + 1:m.start()]
        if BENGALI.search(body):
            yield number, 'Bengali text outside tr(): ' + body
        elif (WORD.search(body) and SHOWN.search(before.rstrip()) and not IDENTIFIER.match(body)
              and not body.startswith('<') and not HEX.match(body)):
            yield number, 'English text shown as it is: ' + body


def main():
    files = []
    for folder in ('src/ui', 'src/app'):
        files += sorted((ROOT / folder).rglob('*.cpp')) + sorted((ROOT / folder).rglob('*.h'))
    # Core folders that hold language data (number words for the voice, spellings),
    # not interface texts.
    core = [p for p in sorted((ROOT / 'src/core').rglob('*.cpp'))
            if p.relative_to(ROOT / 'src/core').parts[0] not in ('speech', 'bengali', 'body')]
    found = 0
    for path in files + core:
        for number, what in problems(path):
            print(f'{path.relative_to(ROOT)}:{number}: {what}')
            found += 1
    if found:
        print(f'{found} text(s) a reader sees are not translatable: wrap them in tr() or '
              'QCoreApplication::translate (and run the update_translations target).')
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
