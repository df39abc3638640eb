#!/usr/bin/env python3
"""Fails when a function of src/ or tools/ has a body of more than 150 lines.

A function body is a brace on a line of its own whose line before ends a
signature (a closing parenthesis, perhaps followed by const, noexcept,
override, final or a trailing return type) and is no if, for, while, switch,
catch or else; the body runs to the closing brace at the same indent. Tables
(initialisers such as "const Row rows[] = {") are no function bodies, and a
lambda counts with the function it is written in.

Usage: CheckFunctionLength.py <source root> [limit]
"""

import os
import re
import sys

SIGNATURE_END = re.compile(r"\)\s*(const)?\s*(noexcept)?\s*(override)?\s*(final)?\s*(->\s*[\w:<>,\s*&]+)?$")
CONTROL = re.compile(r"^\s*(if|for|while|switch|else|do|catch)\b")
OPEN_BRACE = re.compile(r"^(\s*)\{\s*$")


def long_functions(path, limit):
    with open(path, encoding="utf-8", errors="replace") as f:
        lines = f.read().split("\n")
    found = []
    i = 1
    while i < len(lines):
        brace = OPEN_BRACE.match(lines[i])
        before = lines[i - 1].rstrip()
        if brace and SIGNATURE_END.search(before) and not CONTROL.match(before) \
                and not before.strip().startswith(("case", ":", ",")):
            close = re.compile("^" + brace.group(1) + r"\}")
            j = i + 1
            while j < len(lines) and not close.match(lines[j]):
                j += 1
            length = j - i - 1
            if length > limit:
                found.append((i, length, before.strip()))
            i = j
        i += 1
    return found


def main():
    root = sys.argv[1]
    limit = int(sys.argv[2]) if len(sys.argv) > 2 else 150
    offenders = []
    for top in ("src", "tools"):
        for folder, _, files in os.walk(os.path.join(root, top)):
            for name in sorted(files):
                if name.endswith((".cpp", ".h")):
                    path = os.path.join(folder, name)
                    for line, length, signature in long_functions(path, limit):
                        offenders.append("%s:%d: %d lines: %s" % (os.path.relpath(path, root), line, length, signature))
    for offender in offenders:
        print(offender)
    if offenders:
        print("%d function(s) longer than %d lines: split each by what its parts decide" % (len(offenders), limit))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
