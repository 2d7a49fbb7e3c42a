#!/usr/bin/env python3
"""Checks that the manual page says what morvane-cli's help says.

  man_page_matches_help.py MORVANE_CLI MANUAL_PAGE

Reads 'morvane-cli --help' and 'morvane-cli COMMAND --help' as the tool
prints them now and checks both ways: every command of the help has its own
subsection under COMMANDS, every option of a command's help is listed in that
subsection, every option of the tool's help under OPTIONS, and every exit
status under EXIT STATUS; and the page lists no command, option or exit
status that the help does not know.
"""
import re
import subprocess
import sys

OPTION = re.compile(r"(?<![\w-])(--?[A-Za-z][\w-]*)")


def help_text(tool, *args):
    result = subprocess.run([tool, *args, "--help"], capture_output=True, text=True, check=False)
    if result.returncode != 0:
        sys.exit(f"{tool} {' '.join(args)} --help exited with {result.returncode}")
    return result.stdout


def help_sections(text):
    """{'Commands': [lines], 'Options': [...], ...} of a help text."""
    sections, current = {}, None
    for line in text.splitlines():
        if re.fullmatch(r"[A-Z][A-Za-z ]*:", line):
            current = line[:-1]
            sections[current] = []
        elif not line.strip():
            current = None  # a blank line ends a list
        elif current:
            sections[current].append(line)
    return sections


def help_options(lines):
    """The options named in the term column of an Options: list."""
    options = set()
    for line in lines:
        term = re.match(r"  (-\S.*?)(?:\s{2,}|$)", line)
        if term:
            options.update(OPTION.findall(term.group(1)))
    return options


def page_sections(path):
    """{'COMMANDS': text, 'COMMANDS/hide': text, ...} of a manual page, with
    font changes and escaped hyphens resolved."""
    with open(path, encoding="utf-8") as page:
        source = page.read()
    source = re.sub(r"\\f[BIRP]", "", source).replace("\\-", "-").replace("\\&", "")
    sections, section, sub = {}, None, None
    for line in source.splitlines():
        if line.startswith(".SH "):
            section, sub = line[4:].strip().strip('"'), None
        elif line.startswith(".SS ") and section:
            sub = f"{section}/{line[4:].strip()}"
        for name in filter(None, (section, sub)):
            sections.setdefault(name, []).append(line)
    return {name: "\n".join(lines) for name, lines in sections.items()}


def listed_options(text):
    """Options that a subsection lists as items (the line after each .TP)."""
    options, lines = set(), text.splitlines()
    for i, line in enumerate(lines[:-1]):
        if line == ".TP":
            options.update(OPTION.findall(lines[i + 1]))
    return options


def main():
    tool, page_path = sys.argv[1], sys.argv[2]
    page = page_sections(page_path)
    problems = []

    def compare(what, in_help, in_page):
        for name in sorted(in_help - in_page):
            problems.append(f"{what}: '{name}' is in --help but not in the manual page")
        for name in sorted(in_page - in_help):
            problems.append(f"{what}: '{name}' is in the manual page but not in --help")

    for section in ("NAME", "SYNOPSIS", "DESCRIPTION", "COMMANDS", "OPTIONS", "EXIT STATUS",
                    "EXAMPLES", "SECURITY", "SEE ALSO"):
        if section not in page:
            problems.append(f"the manual page has no {section} section")

    tool_help = help_sections(help_text(tool))
    commands = {m.group(1) for line in tool_help.get("Commands", [])
                if (m := re.match(r"  ([a-z][\w-]*)\s", line))}
    if not commands:
        problems.append("--help lists no commands")
    page_commands = {name.split("/", 1)[1] for name in page if name.startswith("COMMANDS/")}
    compare("command", commands, page_commands)

    compare("option of the tool", help_options(tool_help.get("Options", [])),
            listed_options(page.get("OPTIONS", "")))
    for command in sorted(commands & page_commands):
        options = help_options(help_sections(help_text(tool, command)).get("Options", []))
        if not options:
            problems.append(f"'{command} --help' lists no options")
        compare(f"option of {command}", options, listed_options(page[f"COMMANDS/{command}"]))

    statuses = {m.group(1) for line in tool_help.get("Exit status", [])
                if (m := re.match(r"\s+(\d+)\s", line))}
    if not statuses:
        problems.append("--help lists no exit status")
    page_statuses = set(re.findall(r"^\.TP\n\.B (\d+)$", page.get("EXIT STATUS", ""), re.M))
    compare("exit status", statuses, page_statuses)

    for problem in problems:
        print(f"man_page_matches_help: {problem}")
    print(f"man_page_matches_help: {len(commands)} commands, {len(statuses)} exit statuses; "
          f"{len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
