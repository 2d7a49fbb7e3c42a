#!/usr/bin/env python3
"""Writes bench/RESULTS.md from one run of scripts/bench.sh: the Google
Benchmark results (JSON, with repetitions), the hyperfine results (JSON)
and the peak memory of hide and reveal. Exits 1 when a target is missed."""

import argparse
import datetime
import json
import statistics
import sys

from summarize_sealed import sealed_results

MIB = 1024 * 1024


def cpu_model():
    try:
        with open("/proc/cpuinfo", encoding="utf-8") as info:
            for line in info:
                if line.startswith("model name"):
                    return line.split(":", 1)[1].strip()
    except OSError:
        pass
    return "unknown"


def benchmark_medians(path):
    """run_name -> the median aggregate's counters and times."""
    with open(path, encoding="utf-8") as f:
        data = json.load(f)
    medians = {}
    for entry in data["benchmarks"]:
        if entry.get("aggregate_name", "median") != "median":
            continue
        name = entry.get("run_name", entry["name"]).split("/")[0]
        medians[name] = entry
    return data.get("context", {}), medians


def hyperfine_rounds(paths):
    """One dict per round: command name -> hyperfine result."""
    rounds = []
    for path in paths:
        with open(path, encoding="utf-8") as f:
            rounds.append({r["command"]: r for r in json.load(f)["results"]})
    return rounds


# What a command adds to laying out its text in the message box, under Wine:
# at most this much more CPU time than a plain SetWindowTextA of the text.
MESSAGE_BOX_LIMIT = 1.2
MESSAGE_BOX_ROWS = {
    "load_text_lines": "Load text, 2 MiB in lines of 60 characters",
    "load_text_long_line": "Load text, one line of 23,880 bytes",
    "reveal_lines": "Reveal, 2 MiB message in lines of 60 characters",
}


def message_box_results(path):
    with open(path, encoding="utf-8") as f:
        data = json.load(f)
    rows, lines = [], [
        "",
        "## Filling the message box (under Wine)",
        "",
        "The steps of Load text and Reveal after their dialogs (the file read whole or the",
        "record read out of the image, then the box filled by data exchange) against a",
        "plain SetWindowTextA of the same text into the same kind of box, on fresh boxes,",
        f"in turns, in the thread's CPU time; medians of {data['repetitions']} repetitions.",
        "The box's own layout of the lines (word wrap) is most of the time.",
        "",
        "| Text | Command | Plain SetWindowTextA | Ratio |",
        "|---|---|---|---|",
    ]
    for row in data["rows"]:
        label = MESSAGE_BOX_ROWS.get(row["name"], row["name"])
        ratio = row["ratio"]
        rows.append((f"{label}, under Wine: CPU time vs a plain SetWindowTextA of the same text",
                     f"{ratio:.2f}x", f"at most {MESSAGE_BOX_LIMIT:.1f}x",
                     ratio <= MESSAGE_BOX_LIMIT))
        lines.append(f"| {label} | {row['command_s']:.2f} s | {row['plain_s']:.2f} s | "
                     f"{ratio:.2f}x |")
    return rows, lines


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--benchmarks", required=True)
    parser.add_argument("--hyperfine", required=True, nargs="+",
                        help="hyperfine JSON files, one per round")
    parser.add_argument("--image-bytes", type=int, required=True)
    parser.add_argument("--message-bytes", type=int, required=True)
    parser.add_argument("--hide-peak-kib", type=int, required=True)
    parser.add_argument("--reveal-peak-kib", type=int, required=True)
    parser.add_argument("--short-message-bytes", type=int, required=True)
    parser.add_argument("--hide-short-peak-kib", type=int, required=True)
    parser.add_argument("--reveal-short-peak-kib", type=int, required=True)
    parser.add_argument("--info-peak-kib", type=int, required=True)
    parser.add_argument("--filesystem", default="unknown")
    parser.add_argument("--sealed-benchmarks", required=True)
    parser.add_argument("--detectability", help="morvane_detectability's JSON, if covers were found")
    parser.add_argument("--message-box",
                        help="morvane_message_box_bench's JSON (under Wine), if it ran")
    parser.add_argument("--out", required=True)
    args = parser.parse_args()

    context, bench = benchmark_medians(args.benchmarks)
    rounds = hyperfine_rounds(args.hyperfine)

    rows = []  # (target, measured text, required text, met)

    def speed_row(label, name, required):
        # ratio = baseline time / our time: above 1, ours is faster.
        ratio = bench[name]["ratio"]
        rows.append((label, f"{ratio:.2f}x", f"at least {required:.1f}x", ratio >= required))

    def time_row(label, name, limit):
        # Our time as a multiple of the baseline's.
        ratio = 1.0 / bench[name]["ratio"]
        rows.append((label, f"{ratio:.2f}x", f"at most {limit:.1f}x", ratio <= limit))

    speed_row("CBlowfish ECB encrypt, 1 MiB: throughput vs OpenSSL BF_ecb_encrypt loop",
              "BM_EcbEncrypt1MiB_vs_OpenSSL", 1.5)
    speed_row("CBlowfish ECB decrypt, 1 MiB: throughput vs OpenSSL BF_ecb_encrypt loop",
              "BM_EcbDecrypt1MiB_vs_OpenSSL", 1.5)
    speed_row("Key schedule (CBlowfish constructor): speed vs OpenSSL BF_set_key",
              "BM_KeySchedule_vs_OpenSSL", 1.0)
    time_row("Writing a record's data bits (n = 1 MiB): time vs memcpy of 8n + 56 bytes",
             "BM_ScatterRecordBits1MiB_vs_memcpy", 2.0)
    time_row("Reading a record's data bits (n = 1 MiB): time vs memcpy of 8n + 56 bytes",
             "BM_GatherRecordBits1MiB_vs_memcpy", 2.0)

    # Per round, the ratio of the medians; over the rounds, the median.
    whole_ratio = {}
    for command in ("hide", "reveal"):
        whole_ratio[command] = [r[command]["median"] / r["cp"]["median"] for r in rounds]
        ratio = statistics.median(whole_ratio[command])
        rows.append((f"morvane-cli {command}, 64 MiB bitmap, full message: median time vs cp",
                     f"{ratio:.2f}x", "at most 3.0x", ratio <= 3.0))
    # A short message: hide copies the image and writes only the records, so
    # it costs about what a durable copy of the file does.
    short_kb = args.short_message_bytes / 1000
    whole_ratio["hide-short"] = [r["hide-short"]["median"] / r["dd"]["median"] for r in rounds]
    ratio = statistics.median(whole_ratio["hide-short"])
    rows.append((f"morvane-cli hide, 64 MiB bitmap, {short_kb:.0f} KB message: median time vs "
                 "a durable copy (dd conv=fsync)", f"{ratio:.2f}x", "at most 1.2x", ratio <= 1.2))
    # reveal and info read the first bytes and the message record only: their
    # time does not follow the image's size.
    for command, label in (("reveal-short", f"reveal, {short_kb:.0f} KB message"),
                           ("info", "info")):
        ms = statistics.median(r[command]["median"] for r in rounds) * 1e3
        rows.append((f"morvane-cli {label}, 64 MiB bitmap: median time", f"{ms:.1f} ms",
                     "at most 5 ms", ms <= 5.0))

    image_mib = args.image_bytes / MIB
    message_mib = args.message_bytes / MIB
    # The image once, message-sized scratch, and the program itself: a
    # second copy of the image would add 8 times the message size.
    limit_mib = image_mib + 4 * message_mib + 16
    for command, kib in (("hide", args.hide_peak_kib), ("reveal", args.reveal_peak_kib)):
        peak_mib = kib * 1024 / MIB
        rows.append((f"morvane-cli {command}: peak memory (image {image_mib:.1f} MiB, "
                     f"message {message_mib:.1f} MiB)",
                     f"{peak_mib:.1f} MiB ({peak_mib / image_mib:.2f}x the image)",
                     f"at most image + 4 x message + 16 MiB = {limit_mib:.1f} MiB",
                     peak_mib <= limit_mib))

    short_mib = args.short_message_bytes / MIB
    short_limit_mib = 16 + 8 * short_mib
    rows.append((f"morvane-cli hide, {short_kb:.0f} KB message: peak memory",
                 f"{args.hide_short_peak_kib / 1024:.1f} MiB",
                 f"below 16 MiB + 8 x message = {short_limit_mib:.1f} MiB",
                 args.hide_short_peak_kib / 1024 < short_limit_mib))
    for label, kib in ((f"reveal, {short_kb:.0f} KB message", args.reveal_short_peak_kib),
                       ("info", args.info_peak_kib)):
        rows.append((f"morvane-cli {label}: peak memory", f"{kib / 1024:.1f} MiB",
                     "below 8 MiB", kib / 1024 < 8))
    sealed_rows, sealed_lines = sealed_results(args.sealed_benchmarks, args.detectability)
    rows += sealed_rows

    details = []

    def detail(name, what):
        entry = bench[name]
        line = f"| {what} | {entry['ours_us']:.1f} us | {entry['baseline_us']:.1f} us |"
        if "ours_MiB/s" in entry:
            line += f" {entry['ours_MiB/s']:.0f} MiB/s | {entry['baseline_MiB/s']:.0f} MiB/s |"
        else:
            line += " | |"
        details.append(line)

    detail("BM_EcbEncrypt1MiB_vs_OpenSSL", "ECB encrypt 1 MiB (ours / OpenSSL)")
    detail("BM_EcbDecrypt1MiB_vs_OpenSSL", "ECB decrypt 1 MiB (ours / OpenSSL)")
    detail("BM_KeySchedule_vs_OpenSSL", "64 key schedules (ours / OpenSSL)")
    detail("BM_ScatterRecordBits1MiB_vs_memcpy", "write record bits, n = 1 MiB (ours / memcpy)")
    detail("BM_GatherRecordBits1MiB_vs_memcpy", "read record bits, n = 1 MiB (ours / memcpy)")
    detail("BM_ScatterRecordBits1MiB_vs_Reference",
           "write record bits, n = 1 MiB (ours / plain per-bit loop)")
    detail("BM_GatherRecordBits1MiB_vs_Reference",
           "read record bits, n = 1 MiB (ours / plain per-bit loop)")

    message_box_lines = []
    if args.message_box:
        rows_mb, message_box_lines = message_box_results(args.message_box)
        rows += rows_mb

    all_met = all(met for *_, met in rows)
    now = datetime.datetime.now(datetime.timezone.utc).strftime("%Y-%m-%d %H:%M UTC")
    lines = [
        "# Benchmark results",
        "",
        "Written by `make bench` (scripts/bench.sh); do not edit by hand.",
        "",
        f"- Date: {now}",
        f"- CPU: {cpu_model()} ({context.get('num_cpus', '?')} cores)",
        f"- Build: Release, -O2",
        f"- Every target met: {'yes' if all_met else 'NO'}",
        "",
        "| Target | Measured | Required | Met |",
        "|---|---|---|---|",
    ]
    lines += [f"| {t} | {m} | {r} | {'yes' if ok else 'no'} |" for t, m, r, ok in rows]
    lines += [
        "",
        "How it is measured: each Google Benchmark times our code and its baseline in",
        "turns inside one process, on the same data, with this thread's CPU time; the",
        f"ratio is the median over the iterations, and the table shows the median of",
        f"{bench['BM_EcbEncrypt1MiB_vs_OpenSSL'].get('repetitions', '?')} repetitions. "
        "The whole-process rows are hyperfine runs in",
        f"{len(rounds)} rounds of {len(rounds[0]['cp']['times'])} runs of each command "
        "(cp, dd, hide, reveal, short hide and reveal, info in turn), with the files",
        f"on {args.filesystem}: the ratio of the medians in each round, then the median over",
        "the rounds. The files are kept in memory so that the disk does not decide the",
        "comparison: hide flushes its output to the disk (fsync) before it replaces the",
        "target, cp does not. Peak memory is the maximum resident set size from /usr/bin/time.",
        "",
        "| Detail (medians per run) | Ours | Baseline | Ours | Baseline |",
        "|---|---|---|---|---|",
    ]
    lines += details
    lines += [
        "",
        "| Whole process, per round | cp | hide | reveal | hide / cp | reveal / cp "
        "| dd conv=fsync | hide, short | hide, short / dd | reveal, short | info |",
        "|---|---|---|---|---|---|---|---|---|---|---|",
    ]
    for number, r in enumerate(rounds, 1):
        ms = {command: r[command]["median"] * 1e3 for command in r}
        lines.append(f"| round {number} | {ms['cp']:.1f} ms | {ms['hide']:.1f} ms | "
                     f"{ms['reveal']:.1f} ms | {whole_ratio['hide'][number - 1]:.2f}x | "
                     f"{whole_ratio['reveal'][number - 1]:.2f}x | {ms['dd']:.1f} ms | "
                     f"{ms['hide-short']:.1f} ms | {whole_ratio['hide-short'][number - 1]:.2f}x | "
                     f"{ms['reveal-short']:.1f} ms | {ms['info']:.1f} ms |")
    lines += sealed_lines
    lines += message_box_lines
    lines.append("")

    with open(args.out, "w", encoding="utf-8") as out:
        out.write("\n".join(lines))
    return 0 if all_met else 1


if __name__ == "__main__":
    sys.exit(main())
