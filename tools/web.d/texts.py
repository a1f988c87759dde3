#!/usr/bin/env python3
"""Prints every character the game can show: printable ASCII, the Latin letters a player's name may
hold, and every character of the game's string literals and data files. The web build's font is cut
down to these."""
import pathlib
import re
import sys

root = pathlib.Path(sys.argv[1])
chars = {chr(c) for c in range(0x20, 0x7F)}
# Letters of names typed on a phone keyboard in European languages.
chars |= {chr(c) for c in range(0xA0, 0x180)}
chars |= set("•…–—‘’“”€™←→↑↓×÷✓")
literal = re.compile(r'(?:u8|U|u|L)?"(?:[^"\\\n]|\\.)*"')
for path in sorted((root / "src").rglob("*")):
    if path.suffix in (".cpp", ".h"):
        for match in literal.finditer(path.read_text(encoding="utf-8")):
            chars |= set(match.group(0))
for path in sorted((root / "data").rglob("*")):
    if path.suffix in (".json", ".txt"):
        chars |= set(path.read_text(encoding="utf-8"))
print("".join(sorted(c for c in chars if c.isprintable() or c == " ")))
