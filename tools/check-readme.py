#!/usr/bin/env python3
"""Runs every shell command of the README, in order, as a newcomer would after ./run.sh.

usage: tools/check-readme.py README.md BUILD_DIR

The commands run in an empty folder whose only entry is `build`, a link to BUILD_DIR: whatever a
command needs must be made by a command before it. In a ```sh block a line "$ COMMAND" is
followed by the output the README shows (stdout and stderr as a terminal shows them, "…" standing
for any text); its exit code is not checked. Any other line of an sh block is a command that must
succeed. Commands that build, install or need root (./run.sh, ./test.sh, ./package.sh, sudo, apt,
cmake --install, ...) are listed as not run: the test command and package.sh run them.
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile

NOT_RUN = ("./run.sh", "./test.sh", "./package.sh", "./bench.sh", "./fuzz.sh", "sudo ", "apt ",
           "su ", "cmake ", "tools/screenshots.sh", "man ")


def blocks(text):
    """The sh blocks in order, each a list of (line number, line)."""
    found, current = [], None
    for number, line in enumerate(text.splitlines(), 1):
        if line.startswith("```"):
            if current is None:
                current = [] if line.strip() == "```sh" else "other"
            else:
                if current != "other":
                    found.append(current)
                current = None
        elif current is not None and current != "other":
            current.append((number, line))
    return found


def block_has_prompt(block):
    return any(line.startswith("$ ") for _, line in block)


def matches(expected, actual):
    if len(expected) != len(actual):
        return False
    for want, got in zip(expected, actual):
        pattern = "^" + ".*".join(re.escape(part) for part in want.split("…")) + "$"
        if not re.match(pattern, got):
            return False
    return True


def main():
    readme, build = sys.argv[1], os.path.abspath(sys.argv[2])
    with open(readme, encoding="utf-8") as f:
        text = f.read()
    work = tempfile.mkdtemp(prefix="dorvane-readme-")
    os.symlink(build, os.path.join(work, "build"))
    env = dict(os.environ)
    # The user's own settings and minerals stay out of it.
    for name in ("HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"):
        env[name] = os.path.join(work, ".home")
    os.makedirs(env["HOME"], exist_ok=True)
    failures, ran, skipped = 0, 0, 0
    for block in blocks(text):
        for number, command, expected in parse(block, block_has_prompt(block)):
            if command.startswith(NOT_RUN):
                print(f"README:{number}: not run here: {command}")
                skipped += 1
                continue
            ran += 1
            result = subprocess.run(["bash", "-c", command], cwd=work, env=env,
                                    stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                    timeout=120)
            shown = result.stdout.decode("utf-8", "replace").splitlines()
            if expected is None:
                if result.returncode != 0:
                    failures += 1
                    print(f"README:{number}: `{command}` exited {result.returncode}:")
                    print("\n".join("    " + s for s in shown))
            elif not matches(expected, shown):
                failures += 1
                print(f"README:{number}: `{command}` printed:")
                print("\n".join("    " + s for s in shown))
                print("  where the README shows:")
                print("\n".join("    " + s for s in expected))
    shutil.rmtree(work)
    print(f"check-readme: {ran} commands run, {skipped} not run here, {failures} failed")
    return 1 if failures else 0


def parse(block, prompt):
    """In a block with prompts, the lines after a prompt are its output; else every line is a
    command. Lines ending in a backslash go on on the next line."""
    out = []
    pending = ""
    for number, line in block:
        if prompt:
            if line.startswith("$ "):
                out.append((number, line[2:], []))
            elif out:
                out[-1][2].append(line)
            continue
        if not line.strip() or line.lstrip().startswith("#"):
            continue
        if line.endswith("\\"):
            pending += line[:-1]
            continue
        out.append((number, pending + line, None))
        pending = ""
    return out


if __name__ == "__main__":
    sys.exit(main())
