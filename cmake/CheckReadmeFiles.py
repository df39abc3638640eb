#!/usr/bin/env python3
"""Checks the Files section of every folder README under src/ against the
source files of its folder.

A README holds one section per folder ("# widgets", "# widgets/list"); a
source file belongs to the section of the longest folder it lies in. Its
Files section ("## Files", up to the next heading of that level) must name
every such file in backticks: by its path in the folder, its file name, or
its name without the extension ("view/BlockComponent", "BlockComponent.h",
"BlockComponent", "BlockComponent.h/.cpp"), or by a pattern such as
"*Table.cpp". Every name there that is written as a source path (ending in
.h, .cpp or /) must exist: a file or folder of src/ ends with it.

Run as a test: CheckReadmeFiles.py <project folder>
"""
import fnmatch
import os
import re
import sys

SOURCE_SUFFIXES = (".h", ".cpp")


def sections_of(readme_text):
    parts = re.split(r"^# (\S+)[ \t]*$", readme_text, flags=re.M)
    return [(parts[i], parts[i + 1]) for i in range(1, len(parts), 2)]


def files_section(body):
    match = re.search(r"^## Files[ \t]*$(.*?)(?=^## |\Z)", body, re.S | re.M)
    return match.group(1) if match else None


def names_in(text):
    return [token.strip() for token in re.findall(r"`([^`\n]+)`", text)]


def without_suffix(name):
    return re.sub(r"\.(h/\.cpp|h|cpp)$", "", name)


def is_named(inner, names):
    file_name = os.path.basename(inner)
    stem = os.path.splitext(inner)[0]
    base = os.path.splitext(file_name)[0]
    for name in names:
        for form in (name, without_suffix(name)):
            if form in (inner, stem, file_name, base) or form.endswith("/" + base) or form.endswith("/" + file_name):
                return True
            if "*" in form and fnmatch.fnmatch(file_name, form.split("/")[-1]):
                return True
    return False


def path_exists(name, folder, src, project, all_paths):
    """A source path named in a folder's README exists when a file (or
    folder) of src/ ends with it: the folder's own subfolders, src/ and the
    project are all places a README speaks of."""
    if not re.fullmatch(r"[A-Za-z0-9_./-]+", name):
        return True
    stem = without_suffix(name).rstrip("/")
    wanted = {stem + ".h", stem + ".cpp", stem} if not name.endswith("/") else {stem}
    for root in (os.path.join(src, folder), src, project):
        if any(os.path.exists(os.path.join(root, candidate)) for candidate in wanted):
            return True
    for path in all_paths:
        if any(path == candidate or path.endswith("/" + candidate) for candidate in wanted):
            return True
    return False


def main():
    project = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else ".")
    src = os.path.join(project, "src")
    faults = []

    sections = {}
    for folder, _, files in os.walk(src):
        if "README.md" not in files:
            continue
        readme = os.path.relpath(os.path.join(folder, "README.md"), project)
        own = os.path.relpath(folder, src)
        with open(os.path.join(folder, "README.md"), encoding="utf-8") as f:
            text = f.read()
        for name, body in sections_of(text):
            if name != own and not name.startswith(own + "/"):
                faults.append(f"{readme}: section '# {name}' is not {own} or a folder in it")
                continue
            if not os.path.isdir(os.path.join(src, name)):
                faults.append(f"{readme}: section '# {name}' names no folder of src/")
                continue
            listed = files_section(body)
            if listed is None:
                faults.append(f"{readme}: section '# {name}' has no '## Files'")
                listed = ""
            sections[name] = (readme, listed)

    def section_of(path):
        folder = os.path.dirname(path)
        while True:
            if folder in sections:
                return folder
            if not folder:
                return None
            folder = os.path.dirname(folder)

    for folder, _, files in os.walk(src):
        for file_name in sorted(files):
            if not file_name.endswith(SOURCE_SUFFIXES):
                continue
            path = os.path.relpath(os.path.join(folder, file_name), src)
            owner = section_of(path)
            if owner is None:
                faults.append(f"src/{path}: no README section covers its folder")
                continue
            readme, listed = sections[owner]
            inner = os.path.relpath(path, owner)
            if not is_named(inner, names_in(listed)):
                faults.append(f"{readme} (# {owner}): Files does not name {inner}")

    all_paths = set()
    for folder, _, files in os.walk(src):
        relative = os.path.relpath(folder, src)
        all_paths.add(relative)
        all_paths.update(os.path.join(relative, f) for f in files)
    for owner, (readme, listed) in sorted(sections.items()):
        for name in names_in(listed):
            if name.endswith(SOURCE_SUFFIXES + ("/",)) and not path_exists(name, owner, src, project, all_paths):
                faults.append(f"{readme} (# {owner}): Files names {name}, which does not exist")

    if faults:
        print("READMEs whose Files sections do not match their folders:")
        for fault in faults:
            print("  " + fault)
        return 1
    print(f"{len(sections)} README sections name every source file of their folders, and only files that exist")
    return 0


if __name__ == "__main__":
    sys.exit(main())
