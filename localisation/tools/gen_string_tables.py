#!/usr/bin/env python3
"""Generates a string table class from its catalogue file.

A catalogue is UTF-8 text:

    # comment
    [Section]
    Key<TAB>signature<TAB>text

"signature" lists the argument types of a format text in argument order
(d whole number, f floating point, s text) or is "-" for a text with no
placeholders. In the text, \\t stands for a tab and \\\\ for a backslash; \\n
stays as the two characters backslash and n, the line-break marker of the
table's texts. The order of sections and keys is the order of the table's
members, of its defaults and of its file access.

A line "!default-file NAME" gives the table's default file.

Usage: gen_string_tables.py CATALOGUE CLASS OUT_HEADER OUT_SOURCE HEADER_INCLUDE
"""

import re
import sys

IDENT = re.compile(r'^[A-Za-z][A-Za-z0-9_]*$')
MAX_TEXT_BYTES = 255  # the profile read buffer holds 255 bytes and its zero

# One conversion of a format text; the same grammar as FormatSignature in
# localisation/formattext.cpp (a test compares the two on every default).
_SPEC = re.compile(
    r'%(?:(?P<index>\d+):)?(?P<flags>[-+ #0]*)(?P<width>\*|\d+)?(?:\.(?P<prec>\*|\d*))?'
    r'(?P<length>hh|h|ll|l|L|q|j|z|t|I64|I32|I)?(?P<conv>[diouxXcfFeEgGaAs])')

_CLASS = {c: 'd' for c in 'diouxXc'}
_CLASS.update({c: 'f' for c in 'fFeEgGaA'})
_CLASS['s'] = 's'


def signature_of(text):
    """Argument types of the text in argument order, '' when it has none.

    A '%' that does not start a valid conversion is plain text, as is '%%'.
    Delphi-style indexes ("%1:s") address an argument; later conversions
    without an index continue after it. An argument left out or used with two
    types shows as '?'.
    """
    args = {}
    nxt = 0
    i = 0
    n = len(text)
    while i < n:
        if text[i] != '%':
            i += 1
            continue
        if text.startswith('%%', i):
            i += 2
            continue
        m = _SPEC.match(text, i)
        if not m:
            i += 1
            continue
        if m.group('index') is not None:
            nxt = int(m.group('index'))
            if nxt >= n:
                return '!'  # no text of n characters takes that many arguments
        for part in (m.group('width'), m.group('prec')):
            if part == '*':
                args.setdefault(nxt, set()).add('d')
                nxt += 1
        args.setdefault(nxt, set()).add(_CLASS[m.group('conv')])
        nxt += 1
        i = m.end()
    if not args:
        return ''
    out = []
    for pos in range(max(args) + 1):
        kinds = args.get(pos, set())
        out.append(next(iter(kinds)) if len(kinds) == 1 else '?')
    return ''.join(out)


def unescape(raw, where):
    out = []
    i = 0
    while i < len(raw):
        c = raw[i]
        if c == '\\':
            nxt = raw[i + 1:i + 2]
            if nxt == 't':
                out.append('\t')
            elif nxt == '\\':
                out.append('\\')
            elif nxt == 'n':
                out.append('\\n')
            else:
                raise ValueError(f'{where}: unknown escape \\{nxt}')
            i += 2
            continue
        out.append(c)
        i += 1
    return ''.join(out)


def read_catalogue(path):
    sections = []  # (name, [(key, signature, text)])
    seen_sections = set()
    default_file = None
    with open(path, encoding='utf-8') as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip('\n')
            where = f'{path}:{number}'
            if not line or line.startswith('#'):
                continue
            if line.startswith('!default-file '):
                default_file = line[len('!default-file '):]
                continue
            if line.startswith('['):
                if not line.endswith(']'):
                    raise ValueError(f'{where}: bad section line')
                name = line[1:-1]
                if not IDENT.match(name):
                    raise ValueError(f'{where}: bad section name {name!r}')
                if name.lower() in seen_sections:
                    raise ValueError(f'{where}: section {name} given twice')
                seen_sections.add(name.lower())
                sections.append((name, []))
                continue
            fields = line.split('\t')
            if len(fields) != 3:
                raise ValueError(f'{where}: expected key, signature and text separated by tabs')
            if not sections:
                raise ValueError(f'{where}: key outside a section')
            key, sig, raw = fields
            if not IDENT.match(key):
                raise ValueError(f'{where}: bad key name {key!r}')
            keys = sections[-1][1]
            if any(k.lower() == key.lower() for k, _, _ in keys):
                raise ValueError(f'{where}: key {key} given twice in its section')
            text = unescape(raw, where)
            wanted = '' if sig == '-' else sig
            if not re.fullmatch(r'[dfs]*', wanted):
                raise ValueError(f'{where}: bad signature {sig!r}')
            actual = signature_of(text)
            if actual != wanted:
                raise ValueError(f'{where}: text carries {actual or "-"!r}, signature says {sig!r}')
            try:
                encoded = text.encode('cp932')
            except UnicodeEncodeError as e:
                raise ValueError(f'{where}: text not representable in code page 932: {e}')
            if len(encoded) > MAX_TEXT_BYTES:
                raise ValueError(f'{where}: text longer than {MAX_TEXT_BYTES} bytes in code page 932')
            keys.append((key, wanted, text))
    if not sections:
        raise ValueError(f'{path}: no sections')
    if not default_file:
        raise ValueError(f'{path}: no !default-file line')
    return default_file, sections


def c_string(text):
    out = ['"']
    for ch in text:
        if ch == '\\':
            out.append('\\\\')
        elif ch == '"':
            out.append('\\"')
        elif ch == '\t':
            out.append('\\t')
        elif ch == '?':
            out.append('\\?')  # no trigraphs
        elif ord(ch) < 0x20:
            out.append('\\%03o' % ord(ch))
        else:
            out.append(ch)
    out.append('"')
    return ''.join(out)


def generate(catalogue, cls, header_path, source_path, header_include):
    default_file, sections = read_catalogue(catalogue)
    total = sum(len(k) for _, k in sections)
    guard_note = (f'// Generated from {catalogue.replace(chr(92), "/").split("/localisation/")[-1]} '
                  f'by gen_string_tables.py; do not edit.\n')
    h = [guard_note, '#pragma once\n\n', '#include "localisation/stringtable.h"\n\n',
         '#include <cstddef>\n#include <span>\n#include <string>\n\n',
         f'class {cls} {{\npublic:\n']
    for name, keys in sections:
        h.append(f'    struct _{name} {{\n')
        for key, _, _ in keys:
            h.append(f'        std::string {key};\n')
        h.append('    };\n')
    h.append('\n')
    for name, _ in sections:
        h.append(f'    _{name} {name};\n')
    h.append('\n    std::string DefaultFileName;\n    std::string FileName;\n\n')
    h.append(f'    static constexpr std::size_t SectionCount = {len(sections)};\n')
    h.append(f'    static constexpr std::size_t TextCount = {total};\n\n')
    h.append(
        f'    // Built-in texts, then the file (the default file when the name is empty)\n'
        f'    // when it exists.\n'
        f'    explicit {cls}(std::string fileName = "");\n\n'
        f'    // Every text := its built-in default.\n'
        f'    void SetDefaults();\n'
        f'    // Overlays the texts from the file when it exists; an empty name means the\n'
        f'    // default file. Remembers the name either way; returns whether the file exists.\n'
        f'    bool Load(std::string fileName);\n'
        f'    // Writes every text into the file (the last loaded file when the name is\n'
        f'    // empty), keeping the file\'s other sections and keys. Returns false when\n'
        f'    // the file could not be written.\n'
        f'    bool Save(std::string fileName);\n'
        f'    // Reads (reading true) or writes every key of the table in the file;\n'
        f'    // false when writing failed.\n'
        f'    bool ReadWrite(const std::string& fileName, bool reading);\n\n'
        f'    // Each text with its catalogue entry, in catalogue order.\n'
        f'    void VisitTexts(const Localisation::TTextVisitor& visit);\n'
        f'    void VisitTexts(const Localisation::TConstTextVisitor& visit) const;\n\n'
        f'    static std::span<const Localisation::TStringEntry> Catalogue();\n'
        f'    static std::span<const Localisation::TSectionEntry> Sections();\n'
        f'}};\n')

    s = [guard_note, f'#include "{header_include}"\n\n', '#include "localisation/sectiontexts.h"\n\n', '#include <utility>\n\n', f'namespace {cls}_Table {{\n\n',
         f'constexpr Localisation::TStringEntry kEntries[{total}] = {{\n']
    for name, keys in sections:
        for key, sig, text in keys:
            s.append(f'    {{{c_string(name)}, {c_string(key)}, {c_string(text)}, {c_string(sig)}}},\n')
    s.append('};\n\n')
    s.append(f'constexpr Localisation::TSectionEntry kSections[{len(sections)}] = {{\n')
    first = 0
    for name, keys in sections:
        s.append(f'    {{{c_string(name)}, {first}, {len(keys)}}},\n')
        first += len(keys)
    s.append(f'}};\n\n}}  // namespace {cls}_Table\n\n')
    s.append(f'{cls}::{cls}(std::string fileName) {{\n'
             f'    DefaultFileName = {c_string(default_file)};\n'
             f'    SetDefaults();\n'
             f'    Load(std::move(fileName));\n}}\n\n')
    s.append(f'void {cls}::SetDefaults() {{\n'
             f'    VisitTexts([](const Localisation::TStringEntry& entry, std::string& text) {{\n'
             f'        text = entry.text;\n    }});\n}}\n\n')
    s.append(f'bool {cls}::Load(std::string fileName) {{\n'
             f'    return Localisation::LoadTable(fileName, DefaultFileName, FileName,\n'
             f'                                   [this](const std::string& name) {{ ReadWrite(name, true); }});\n}}\n\n')
    s.append(f'bool {cls}::Save(std::string fileName) {{\n'
             f'    if (fileName.empty()) {{\n        fileName = FileName;\n    }}\n'
             f'    return ReadWrite(fileName, false);\n}}\n\n')
    s.append(f'bool {cls}::ReadWrite(const std::string& fileName, bool reading) {{\n'
             f'    return Localisation::ReadWriteTexts(\n'
             f'        fileName, reading,\n'
             f'        [this](const Localisation::TTextVisitor& visit) {{ VisitTexts(visit); }});\n}}\n\n')
    s.append(f'void {cls}::VisitTexts(const Localisation::TTextVisitor& visit) {{\n'
             f'    const Localisation::TStringEntry* e = {cls}_Table::kEntries;\n')
    for name, keys in sections:
        if not keys:
            continue
        members = ', '.join(f'&_{name}::{key}' for key, _, _ in keys)
        s.append(f'    static constexpr std::string _{name}::* const k{name}[] = {{{members}}};\n'
                 f'    Localisation::VisitSectionTexts({name}, k{name}, e, visit);\n')
    s.append('}\n\n')
    s.append(f'void {cls}::VisitTexts(const Localisation::TConstTextVisitor& visit) const {{\n'
             f'    const_cast<{cls}*>(this)->VisitTexts(\n'
             f'        [&visit](const Localisation::TStringEntry& entry, std::string& text) {{\n'
             f'            visit(entry, text);\n        }});\n}}\n\n')
    s.append(f'std::span<const Localisation::TStringEntry> {cls}::Catalogue() {{ return {cls}_Table::kEntries; }}\n\n')
    s.append(f'std::span<const Localisation::TSectionEntry> {cls}::Sections() {{ return {cls}_Table::kSections; }}\n')

    write_if_changed(header_path, ''.join(h))
    write_if_changed(source_path, ''.join(s))


def write_if_changed(path, content):
    try:
        with open(path, encoding='utf-8') as f:
            if f.read() == content:
                return
    except OSError:
        pass
    with open(path, 'w', encoding='utf-8') as f:
        f.write(content)


def main(argv):
    if len(argv) != 6:
        print(__doc__, file=sys.stderr)
        return 2
    catalogue, cls, header, source, include = argv[1:]
    try:
        generate(catalogue, cls, header, source, include)
    except ValueError as e:
        print(f'gen_string_tables: {e}', file=sys.stderr)
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
