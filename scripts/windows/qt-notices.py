#!/usr/bin/env python3
"""Writes Qt's license and the notices of the third-party code compiled into
a Qt build: every qt_attribution.json of the source whose files the build
compiled or included.

    qt-notices.py SOURCE_DIR BUILD_DIR OUTPUT_DIR
"""
import glob
import json
import os
import subprocess
import sys


def used_files(build):
    """Every source and header the build compiled or included."""
    used = set()
    compdb = json.loads(subprocess.run(["ninja", "-C", build, "-t", "compdb"], check=True,
                                       capture_output=True, text=True).stdout)
    for entry in compdb:
        used.add(os.path.normpath(os.path.join(entry["directory"], entry["file"])))
    deps = subprocess.run(["ninja", "-C", build, "-t", "deps"], check=True, capture_output=True,
                          text=True).stdout
    for line in deps.splitlines():
        if line.startswith("    "):
            used.add(os.path.normpath(os.path.join(build, line.strip())))
    return used


def entries(path):
    with open(path, encoding="utf-8") as f:
        data = json.load(f, strict=False)  # some hold raw tabs
    return data if isinstance(data, list) else [data]


def is_used(entry, folder, used):
    files = entry.get("Files")
    if files:
        names = files.split() if isinstance(files, str) else files
        return any(os.path.normpath(os.path.join(folder, name)) in used for name in names)
    return any(f.startswith(folder + os.sep) for f in used)


def main(source, build, output):
    source, build = os.path.abspath(source), os.path.abspath(build)
    used = used_files(build)
    os.makedirs(output, exist_ok=True)
    with open(os.path.join(source, "LICENSES", "LGPL-3.0-only.txt"), encoding="utf-8") as f:
        lgpl = f.read()
    with open(os.path.join(output, "LICENSE.Qt-LGPL-3.0.txt"), "w", encoding="utf-8") as f:
        f.write("Qt " + os.environ.get("QT_VERSION", "6") +
                " (qtbase), compiled statically into this program, is used under the\n"
                "GNU Lesser General Public License version 3:\n\n" + lgpl)

    notices = []
    for path in sorted(glob.glob(os.path.join(source, "src", "**", "qt_attribution.json"), recursive=True)):
        folder = os.path.dirname(path)
        for entry in entries(path):
            if not is_used(entry, folder, used):
                continue
            copyright_ = entry.get("Copyright", "")
            if isinstance(copyright_, list):
                copyright_ = "\n".join(copyright_)
            text = [entry.get("Name", entry.get("Id", "?"))]
            if entry.get("Version"):
                text[0] += " " + entry["Version"]
            text.append("License: " + entry.get("License", "") + " (" + entry.get("LicenseId", "") + ")")
            if entry.get("Homepage"):
                text.append("Homepage: " + entry["Homepage"])
            text.append(copyright_.strip())
            license_file = entry.get("LicenseFile")
            if license_file:
                with open(os.path.join(folder, license_file), encoding="utf-8", errors="replace") as f:
                    text.append(f.read().strip())
            notices.append("\n\n".join(text))
    with open(os.path.join(output, "THIRD-PARTY-NOTICES.txt"), "w", encoding="utf-8") as f:
        f.write("Third-party code compiled into the program through Qt\n"
                "======================================================\n\n")
        f.write(("\n\n" + "-" * 78 + "\n\n").join(notices) + "\n")
    print(f"{len(notices)} third-party notices")


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    main(*sys.argv[1:])
