#!/usr/bin/env python3
"""Writes a program's manual page from its own --help and --version, so the two never differ.

With --commands, the commands that the help lists under "Commands" each get a section of their
own, from `PROGRAM COMMAND --help`. SEE_ALSO names the related programs' pages (section 1), comma-separated.

Usage: make_man_page.py PROGRAM NAME SUMMARY SEE_ALSO OUTPUT [--commands]
"""
import re
import subprocess
import sys


def run(*args):
    return subprocess.run(args, check=True, capture_output=True, text=True).stdout


def roff_text(text):
    """Lines kept as they are, in a no-fill block; roff's escapes and controls neutralised."""
    lines = []
    for line in text.rstrip("\n").split("\n"):
        line = line.replace("\\", "\\e")
        if line.startswith((".", "'")):
            line = "\\&" + line
        lines.append(line)
    return ".nf\n" + "\n".join(lines) + "\n.fi\n"


def listed_commands(help_text):
    """The first word of each indented line of the "Commands" block, up to its blank line."""
    commands = []
    inside = False
    for line in help_text.split("\n"):
        if line.startswith("Commands"):
            inside = True
        elif inside and not line.strip():
            break
        elif inside:
            match = re.match(r"  (\w[\w-]*)", line)
            if match:
                commands.append(match.group(1))
    return commands


def main():
    args = sys.argv[1:]
    with_commands = "--commands" in args
    program, name, summary, see_also, output = [a for a in args if a != "--commands"]
    help_text = run(program, "--help")
    version = run(program, "--version").strip()
    usage, _, rest = help_text.partition("\n")
    page = [
        f'.TH {name.upper()} 1 "" "{version}" "User Commands"\n',
        f".SH NAME\n{name} \\- {summary}\n",
        ".SH SYNOPSIS\n" + roff_text(usage.removeprefix("usage: ")),
        ".SH DESCRIPTION\n" + roff_text(rest.lstrip("\n")),
    ]
    if with_commands:
        page.append(".SH COMMANDS\n")
        for command in listed_commands(help_text):
            page.append(f".SS {command}\n" + roff_text(run(program, command, "--help")))
    page.append(".SH SEE ALSO\n" + ",\n".join(f".BR {other} (1)" for other in see_also.split(","))
                + "\n")
    with open(output, "w", encoding="utf-8") as file:
        file.write("".join(page))


if __name__ == "__main__":
    main()
