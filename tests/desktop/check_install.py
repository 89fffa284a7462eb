#!/usr/bin/env python3
"""Checks what a user gets when installing Brambleway.

  check_install.py tree --cmake CMAKE --build DIR --version V
      installs the build into a temporary prefix and checks the tree: the
      program, its menu entry, icons, AppStream file and manual page, with
      desktop-file-validate and appstreamcli when they are installed.
  check_install.py deb --cpack CPACK --build DIR --version V
      makes the Debian package into a temporary folder and checks its control
      fields and contents with dpkg-deb.
"""

import argparse
import configparser
import gzip
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree

ICON_SIZES = (16, 32, 48, 64, 128, 256)
MIME_TYPES = ("text/html", "application/xhtml+xml",
              "x-scheme-handler/http", "x-scheme-handler/https")
# Qt names the X11 window class after the application name.
WINDOW_CLASS = "Brambleway"
METAINFO_DIR = "share/metainfo"

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
    return condition


def run(command, **kwargs):
    return subprocess.run(command, capture_output=True, text=True, **kwargs)


def expected_files(metainfo_name):
    files = {"bin/brambleway",
             "share/applications/brambleway.desktop",
             "share/icons/hicolor/scalable/apps/brambleway.svg",
             "share/man/man1/brambleway.1.gz",
             f"{METAINFO_DIR}/{metainfo_name}"}
    files.update(f"share/icons/hicolor/{s}x{s}/apps/brambleway.png" for s in ICON_SIZES)
    return files


def installed_files(prefix):
    found = set()
    for folder, _, names in os.walk(prefix):
        for name in names:
            found.add(os.path.relpath(os.path.join(folder, name), prefix))
    return found


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if len(head) < 24 or head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        return None
    return struct.unpack(">II", head[16:24])


def has_japanese(text):
    return any("\u3040" <= c <= "\u30ff" or "\u4e00" <= c <= "\u9fff" for c in text)


def check_desktop_entry(prefix):
    path = os.path.join(prefix, "share/applications/brambleway.desktop")
    entry = configparser.ConfigParser(interpolation=None)
    entry.optionxform = str
    entry.read(path, encoding="utf-8")
    if not check(entry.has_section("Desktop Entry"), "desktop entry: no [Desktop Entry] group"):
        return
    d = entry["Desktop Entry"]
    check(d.get("Type") == "Application", f"desktop entry: Type={d.get('Type')}")
    check(d.get("Name") == "Brambleway", f"desktop entry: Name={d.get('Name')}")
    check(has_japanese(d.get("GenericName[ja]", "")),
          f"desktop entry: GenericName[ja]={d.get('GenericName[ja]')}")
    categories = d.get("Categories", "").split(";")
    check("Network" in categories and "WebBrowser" in categories,
          f"desktop entry: Categories={d.get('Categories')}")
    mime = d.get("MimeType", "").split(";")
    for t in MIME_TYPES:
        check(t in mime, f"desktop entry: MimeType lacks {t}")
    exec_words = d.get("Exec", "").split()
    check(len(exec_words) == 2 and exec_words[1] == "%U", f"desktop entry: Exec={d.get('Exec')}")
    # The menu finds the program on PATH, so the name is the installed one.
    check(exec_words[:1] == ["brambleway"] and os.access(os.path.join(prefix, "bin", exec_words[0]), os.X_OK),
          f"desktop entry: Exec names no installed program: {d.get('Exec')}")
    check(d.get("Terminal") == "false", "desktop entry: Terminal is not false")
    check(d.get("StartupWMClass") == WINDOW_CLASS, f"desktop entry: StartupWMClass={d.get('StartupWMClass')}")
    check(d.get("Icon") == "brambleway", f"desktop entry: Icon={d.get('Icon')}")

    validator = shutil.which("desktop-file-validate")
    if validator:
        result = run([validator, path])
        output = (result.stdout + result.stderr).strip()
        check(result.returncode == 0 and "error" not in output and "warning" not in output,
              f"desktop-file-validate: {output}")
    else:
        print("desktop-file-validate not installed: not run")


def check_icons(prefix):
    for side in ICON_SIZES:
        path = os.path.join(prefix, f"share/icons/hicolor/{side}x{side}/apps/brambleway.png")
        if os.path.exists(path):
            check(png_size(path) == (side, side), f"icon {side}: PNG of size {png_size(path)}")
    svg = os.path.join(prefix, "share/icons/hicolor/scalable/apps/brambleway.svg")
    if os.path.exists(svg):
        root = ElementTree.parse(svg).getroot()
        check(root.tag == "{http://www.w3.org/2000/svg}svg", f"scalable icon: root element {root.tag}")
        box = root.get("viewBox", "").split()
        check(len(box) == 4 and box[2] == box[3], f"scalable icon: viewBox {root.get('viewBox')}")


def check_metainfo(prefix, path, version):
    root = ElementTree.parse(path).getroot()
    check(root.tag == "component" and root.get("type") == "desktop-application",
          f"metainfo: root {root.tag} type={root.get('type')}")
    check(os.path.basename(path) == root.findtext("id", "") + ".metainfo.xml",
          f"metainfo: file name {os.path.basename(path)} is not its id {root.findtext('id')}")
    launchable = root.find("launchable[@type='desktop-id']")
    check(launchable is not None and launchable.text == "brambleway.desktop",
          "metainfo: no launchable brambleway.desktop")
    check(root.findtext("provides/binary") == "brambleway", "metainfo: provides no binary brambleway")
    releases = [r.get("version") for r in root.findall("releases/release")]
    check(releases[:1] == [version], f"metainfo: newest release {releases[:1]}, project is {version}")
    check(any(s.get("{http://www.w3.org/XML/1998/namespace}lang") == "ja" for s in root.findall("summary")),
          "metainfo: no Japanese summary")

    validator = shutil.which("appstreamcli")
    if validator:
        result = run([validator, "validate", "--no-net", path])
        check(result.returncode == 0, f"appstreamcli validate: {result.stdout}{result.stderr}")
    else:
        print("appstreamcli not installed: not run")


def squeeze(text):
    return " ".join(text.split())


def check_manual(prefix, help_text, version):
    path = os.path.join(prefix, "share/man/man1/brambleway.1.gz")
    with gzip.open(path, "rt", encoding="utf-8") as f:
        source = f.read()
    title = re.search(r'^\.TH BRAMBLEWAY 1 .*"Brambleway ([^"]+)"', source, re.M)
    check(title and title.group(1) == version, f"manual page: version {title and title.group(1)}")

    # Every option of --help is in the manual with the same words, and the
    # manual names no option --help does not.
    help_options = dict(re.findall(r"^\s+(--[a-z-]+)\s+(.+)$", help_text, re.M))
    check(help_options, "--help lists no options")
    options_section = source.split(".SH OPTIONS", 1)[-1].split(".SH ", 1)[0]
    manual_options = dict(re.findall(r"^\.TP\n\.B (\S+)\n(.+)$", options_section, re.M))
    manual_options = {k.replace("\\-", "-"): v for k, v in manual_options.items()}
    check(manual_options == help_options,
          f"manual page options {manual_options} are not those of --help {help_options}")

    groff = shutil.which("groff")
    if not groff:
        print("groff not installed: the manual page is not rendered")
        return
    result = run([groff, "-man", "-ww", "-z"], input=source)
    check(result.returncode == 0 and not result.stderr.strip(), f"groff warns: {result.stderr}")
    rendered = squeeze(run([groff, "-man", "-Tutf8", "-P-cbou"], input=source).stdout)
    usage = re.search(r"^Usage: (.+)$", help_text, re.M)
    check(usage and squeeze(usage.group(1)) in rendered,
          f"manual page synopsis lacks the usage of --help: {usage and usage.group(1)}")


def check_tree(args):
    with tempfile.TemporaryDirectory(prefix="bw-install-") as prefix:
        result = run([args.cmake, "--install", args.build, "--prefix", prefix])
        if not check(result.returncode == 0, f"cmake --install failed: {result.stdout}{result.stderr}"):
            return
        metainfo = sorted(os.listdir(os.path.join(prefix, METAINFO_DIR))) \
            if os.path.isdir(os.path.join(prefix, METAINFO_DIR)) else []
        if not check(len(metainfo) == 1, f"metainfo files: {metainfo}"):
            return
        found = installed_files(prefix)
        expected = expected_files(metainfo[0])
        check(found == expected,
              f"installed tree: missing {sorted(expected - found)}, unexpected {sorted(found - expected)}")

        program = os.path.join(prefix, "bin/brambleway")
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
        shown = run([program, "--version"], env=env, timeout=60)
        check(shown.returncode == 0 and shown.stdout == f"Brambleway {args.version}\n",
              f"installed --version: {shown.returncode} {shown.stdout!r}")
        help_run = run([program, "--help"], env=env, timeout=60)
        check(help_run.returncode == 0 and help_run.stdout.startswith("Usage: brambleway"),
              f"installed --help: {help_run.returncode} {help_run.stdout!r}")

        check_desktop_entry(prefix)
        check_icons(prefix)
        check_metainfo(prefix, os.path.join(prefix, METAINFO_DIR, metainfo[0]), args.version)
        check_manual(prefix, help_run.stdout, args.version)


def package_names(depends):
    # "a (>= 1), b | c" -> {"a", "b", "c"}
    return {re.sub(r"\s*\(.*\)", "", alt).strip()
            for item in depends.split(",") for alt in item.split("|") if alt.strip()}


def check_deb(args):
    dpkg_deb = shutil.which("dpkg-deb")
    with tempfile.TemporaryDirectory(prefix="bw-deb-") as out:
        result = run([args.cpack, "-G", "DEB", "--config", os.path.join(args.build, "CPackConfig.cmake"),
                      "-B", out])
        if not check(result.returncode == 0, f"cpack failed: {result.stdout}{result.stderr}"):
            return
        arch = run(["dpkg", "--print-architecture"]).stdout.strip()
        debs = [n for n in os.listdir(out) if n.endswith(".deb")]
        name = f"brambleway_{args.version}_{arch}.deb"
        if not check(debs == [name], f"packages made: {debs}, expected {name}"):
            return
        deb = os.path.join(out, name)

        def field(key):
            return run([dpkg_deb, "-f", deb, key]).stdout.strip()

        check(field("Package") == "brambleway", f"Package: {field('Package')}")
        check(field("Version") == args.version, f"Version: {field('Version')}, project is {args.version}")
        check(field("Architecture") == arch, f"Architecture: {field('Architecture')}")
        check(field("Maintainer") != "", "no Maintainer")
        depends = package_names(field("Depends"))
        # Named by us: what is loaded without linking, and the Japanese font.
        for needed in ("fonts-noto-cjk", "libqt6webenginecore6-bin", "qt6-qpa-plugins"):
            check(needed in depends, f"Depends lacks {needed}: {field('Depends')}")
        # Found by dpkg-shlibdeps in the linked libraries.
        for needed in ("libc6", "libstdc++6", "libqt6core6", "libqt6widgets6",
                       "libqt6webenginecore6", "libqt6webenginewidgets6", "libicu72"):
            check(needed in depends, f"Depends lacks the linked {needed}: {field('Depends')}")

        check("www-browser" in package_names(field("Provides")), f"Provides: {field('Provides')}")
        # The package offers the program as x-www-browser while installed.
        control = os.path.join(out, "control")
        run([dpkg_deb, "-e", deb, control])
        for script, action in (("postinst", "--install /usr/bin/x-www-browser x-www-browser /usr/bin/brambleway"),
                               ("prerm", "--remove x-www-browser /usr/bin/brambleway")):
            path = os.path.join(control, script)
            text = open(path, encoding="utf-8").read() if os.path.exists(path) else ""
            check(os.access(path, os.X_OK) and "update-alternatives " + action in text,
                  f"{script} does not run update-alternatives {action}")

        listing = run([dpkg_deb, "-c", deb]).stdout.splitlines()
        paths = {line.split()[-1].removeprefix("./usr/") for line in listing if not line.startswith("d")}
        metainfo = [p for p in paths if p.startswith(METAINFO_DIR + "/")]
        check(len(metainfo) == 1 and paths == expected_files(os.path.basename(metainfo[0])),
              f"package contents: {sorted(paths)}")
        binary = next((line for line in listing if line.split()[-1] == "./usr/bin/brambleway"), "")
        check(binary.split()[0:1] == ["-rwxr-xr-x"], f"packaged program: {binary}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("what", choices=("tree", "deb"))
    parser.add_argument("--build", required=True)
    parser.add_argument("--version", required=True)
    parser.add_argument("--cmake")
    parser.add_argument("--cpack")
    args = parser.parse_args()
    if args.what == "tree":
        check_tree(args)
    else:
        check_deb(args)
    for failure in failures:
        print("FAIL:", failure)
    print("PASS" if not failures else f"{len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
