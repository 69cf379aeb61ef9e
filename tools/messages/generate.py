#!/usr/bin/env python3
"""Write the four standard language files of Velaqua from messages.tsv.

messages.tsv (UTF-8, tab-separated) is the only place where message texts
are edited. Its header row is "n  fr  en  de  es" and it holds exactly one
row per message number, 1 to the last, in order and without gaps.

Conventions of a text cell:
- no tab and no line break inside a cell; a line break in a message is
  written as the two characters backslash and "n" ("\\n"), which stay
  literal in the language files: the program's reader turns them into a
  newline when it loads a file;
- leading spaces are kept (the reader keeps everything after the first
  space of a line), trailing spaces are dropped (the reader trims every
  line, so they could not survive anyway);
- fr and en must be filled; an empty de or es cell falls back to en.

Each output file starts with a few comment lines (first character an
apostrophe), then lists every message once, in order: the number, one
space, the text. The reader places the n-th message line at entry n, so
the order matters and the numbers only help people reading the file.

Encoding: Windows-1252 with CR LF line ends when every character of the
file fits in it (what the program expects of an "ANSI" text file);
otherwise UTF-8 with a byte-order mark, still with CR LF.

Usage:
    python3 tools/messages/generate.py           # write the files
    python3 tools/messages/generate.py --check   # fail if they are stale
"""

import argparse
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent
TABLE = HERE / "messages.tsv"
OUTPUT_DIR = HERE.parent.parent / "share" / "velaqua"

HEADER = ["n", "fr", "en", "de", "es"]

# Column of the table, output file, and the language named in its comments.
LANGUAGES = [
    ("fr", "Velaqua_lng.fr.txt", "français"),
    ("en", "Velaqua_lng.en.txt", "English"),
    ("de", "Velaqua_lng.de.txt", "Deutsch"),
    ("es", "Velaqua_lng.es.txt", "español"),
]
FALLBACK = "en"


class TableError(Exception):
    pass


def read_table(path):
    """Return the list of rows (dicts keyed by HEADER), checked for shape."""
    lines = path.read_text(encoding="utf-8").splitlines()
    if not lines:
        raise TableError(f"{path}: empty file")
    header = lines[0].lstrip("\ufeff").split("\t")
    if header != HEADER:
        raise TableError(
            f"{path}:1: header must be {'<tab>'.join(HEADER)!r}, found {lines[0]!r}"
        )
    rows = []
    for line_no, line in enumerate(lines[1:], start=2):
        if not line.strip():
            raise TableError(f"{path}:{line_no}: empty line (every row is one message)")
        cells = line.split("\t")
        # Editors may drop trailing empty cells; more cells than columns
        # means a tab slipped into a text.
        if not 3 <= len(cells) <= len(HEADER):
            raise TableError(
                f"{path}:{line_no}: {len(cells)} cells, expected {len(HEADER)}"
            )
        cells += [""] * (len(HEADER) - len(cells))
        row = dict(zip(HEADER, cells))
        expected = len(rows) + 1
        if row["n"] != str(expected):
            raise TableError(
                f"{path}:{line_no}: message number {row['n']!r}, expected {expected}"
            )
        for lang in HEADER[1:]:
            text = row[lang].rstrip()
            if "\r" in text:
                raise TableError(f"{path}:{line_no}: carriage return in column {lang}")
            row[lang] = text
        for lang in ("fr", "en"):
            if not row[lang].strip():
                raise TableError(f"{path}:{line_no}: column {lang} is empty")
        rows.append(row)
    if not rows:
        raise TableError(f"{path}: no message rows")
    return rows


def file_lines(rows, lang, file_name, language_name):
    last = len(rows)
    lines = [
        f"' {file_name} - Velaqua message texts ({language_name})",
        f"' One line per message, numbers 1 to {last} in order and without gaps:",
        "' the n-th message line is message n, so never remove or reorder lines.",
        "' Line format: number, one space, text. Lines starting with ' are comments.",
        "' \\n inside a text stands for a line break.",
        "' Generated from tools/messages/messages.tsv by tools/messages/generate.py.",
    ]
    for row in rows:
        text = row[lang] or row[FALLBACK]
        lines.append(f"{row['n']} {text}")
    return lines


def encode(lines):
    text = "\r\n".join(lines) + "\r\n"
    try:
        return text.encode("cp1252"), "cp1252"
    except UnicodeEncodeError:
        return b"\xef\xbb\xbf" + text.encode("utf-8"), "utf-8 with BOM"


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument(
        "--check",
        action="store_true",
        help="do not write; exit 1 when a language file differs from the table",
    )
    parser.add_argument(
        "--output-dir", type=Path, default=OUTPUT_DIR, help="where the files go"
    )
    args = parser.parse_args(argv)

    try:
        rows = read_table(TABLE)
    except TableError as error:
        print(f"error: {error}", file=sys.stderr)
        return 2

    stale = []
    for lang, file_name, language_name in LANGUAGES:
        data, encoding = encode(file_lines(rows, lang, file_name, language_name))
        target = args.output_dir / file_name
        if args.check:
            if not target.is_file() or target.read_bytes() != data:
                stale.append(target)
            continue
        args.output_dir.mkdir(parents=True, exist_ok=True)
        target.write_bytes(data)
        own = sum(1 for row in rows if row[lang])
        print(f"{target}: {len(rows)} messages ({own} own texts), {encoding}")

    if stale:
        for target in stale:
            print(f"stale: {target} (run {Path(__file__).name})", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
