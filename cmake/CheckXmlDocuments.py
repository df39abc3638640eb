#!/usr/bin/env python3
"""Parses every skin and layout document of the tree (the XML and SVG files
under resources/) with a strict XML parser, expat: a document that is not
well-formed XML (a duplicate attribute, an unclosed element, a stray
ampersand) fails, where JUCE's own parser would keep the first of two
attributes and drop the second without a word.

Run as a test: CheckXmlDocuments.py <project folder>
"""
import os
import sys
import xml.parsers.expat

SUFFIXES = (".xml", ".svg")


def documents_under(folder):
    for parent, _, names in sorted(os.walk(folder)):
        for name in sorted(names):
            if name.lower().endswith(SUFFIXES):
                yield os.path.join(parent, name)


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else "."
    resources = os.path.join(root, "resources")
    faults = []
    count = 0
    for path in documents_under(resources):
        count += 1
        parser = xml.parsers.expat.ParserCreate()
        try:
            with open(path, "rb") as document:
                parser.ParseFile(document)
        except xml.parsers.expat.ExpatError as error:
            faults.append("%s: %s" % (os.path.relpath(path, root), error))
    # Finding nothing to read would pass on a moved tree; the skin and the
    # layouts are there to be read.
    if count == 0 or not os.path.isfile(os.path.join(resources, "skin", "__components.xml")):
        faults.append("no skin document found under %s" % resources)
    if faults:
        print("Documents that are not well-formed XML:\n  " + "\n  ".join(faults))
        return 1
    print("%d documents are well-formed XML" % count)
    return 0


if __name__ == "__main__":
    sys.exit(main())
