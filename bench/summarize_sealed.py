"""The sealed format's part of bench/RESULTS.md (used by summarize.py): the
key derivation's cost, sealing and unsealing apart from it, and the
detectability of both formats to the textbook detectors."""

import json
import statistics

DETECTORS = (("spa", "sample pair analysis"), ("rs", "RS analysis"),
             ("chi_square", "chi-square attack"))
SIZES = ((512, "512 B"), (4096, "4 KiB"), (32768, "32 KiB"))
# The most a detector may separate sealed pictures from their covers at
# 4 KiB, either way round (an AUC of 0.3 tells as much as one of 0.7).
SEALED_LIMIT = 0.6
# Classic messages of 4 KiB must stay visible to at least one detector.
CLASSIC_FLOOR = 0.8


def separation(auc):
    return max(auc, 1 - auc)


def load_benchmarks(path):
    """Full benchmark name -> its median aggregate."""
    with open(path, encoding="utf-8") as f:
        data = json.load(f)
    return {e["run_name"]: e for e in data["benchmarks"] if e.get("aggregate_name") == "median"}


def sealed_results(benchmarks_path, detectability_path):
    """(rows for the targets table, lines of the sealed section)."""
    bench = load_benchmarks(benchmarks_path)
    rows, lines = [], ["", "## Sealed messages", ""]

    kdf = bench["BM_KeyDerivation/iterations:3"]
    seconds = kdf["cpu_time"] / 1e3  # reported in milliseconds
    rate = kdf["iterations_per_second"] / 1e6
    rows.append(("Key derivation, PBKDF2-HMAC-SHA256 at 1,000,000 iterations (the least work "
                 "factor): one guess at a pass phrase, CPU time",
                 f"{seconds:.2f} s ({rate:.2f} M iterations/s)", "0.3 to 0.5 s",
                 0.3 <= seconds <= 0.5))
    lines += [
        f"One key derivation costs {seconds:.2f} s of CPU here ({kdf['real_time'] / 1e3:.2f} s "
        "of wall time), for every seal, every unseal and every guess an attacker makes.",
        "Each seal draws its work factor from 1,000,000 to 1,065,535 iterations.",
        "",
        "| Apart from the key derivation, 640 x 480 x 24 bits | 512 B | 4 KiB | 32 KiB |",
        "|---|---|---|---|",
    ]
    for name, label in (("BM_SealWithoutKeyDerivation", "seal (CPU time)"),
                        ("BM_UnsealWithoutKeyDerivation", "unseal (CPU time)")):
        cells = [f"{bench[f'{name}/{size}']['cpu_time']:.2f} ms" for size, _ in SIZES]
        lines.append(f"| {label} | " + " | ".join(cells) + " |")

    if detectability_path is None:
        rows.append(("Detectability of sealed and classic messages", "skipped: no covers folder",
                     "covers needed", True))
        return rows, lines
    with open(detectability_path, encoding="utf-8") as f:
        detect = json.load(f)
    covers, found = detect["covers"], detect["detectors"]

    def aucs(series):
        return [found[d][series]["auc"] for d, _ in DETECTORS]

    sealed4k, classic4k = aucs("sealed_4096"), aucs("classic_4096")
    text = lambda values: " / ".join(f"{v:.2f}" for v in values)
    rows.append((f"Sealed, 4 KiB: AUC of sample pairs / RS / chi-square over {covers} covers",
                 text(sealed4k), f"each within {1 - SEALED_LIMIT:.1f} to {SEALED_LIMIT:.1f}",
                 all(separation(a) <= SEALED_LIMIT for a in sealed4k)))
    rows.append((f"Classic, 4 KiB: the same detectors over the same covers", text(classic4k),
                 f"at least one {CLASSIC_FLOOR:.1f} or more (visible)",
                 max(classic4k) >= CLASSIC_FLOOR))

    lines += [
        "",
        f"Detectability over {covers} cover photographs (PNG converted to 24-bit bitmaps):",
        "the area under the ROC curve (AUC) of each detector telling pictures with a",
        "message from their covers; 0.5 is a coin toss, 1.0 (or 0.0) a sure tell. Sizes",
        "are message bytes; the classic format writes them into the first bytes of the",
        "picture, the sealed one spreads them by ±1 changes over positions chosen by",
        "the key. The last column is plain LSB replacement in random positions at rate",
        f"{detect['calibration_rate']:.2f}, where the two estimators should read about",
        f"{detect['calibration_rate']:.2f} more than on the covers.",
        "",
        "| Detector | classic 512 B | classic 4 KiB | classic 32 KiB | sealed 512 B | "
        "sealed 4 KiB | sealed 32 KiB | LSB replacement |",
        "|---|---|---|---|---|---|---|---|",
    ]
    for key, name in DETECTORS:
        cells = [f"{found[key][f'{fmt}_{size}']['auc']:.2f}"
                 for fmt in ("classic", "sealed") for size, _ in SIZES]
        cells.append(f"{found[key]['calibration']['auc']:.2f}")
        lines.append(f"| {name} | " + " | ".join(cells) + " |")
    lines += [
        "",
        "| Mean score (estimated share of samples carrying bits; chi-square: mean p) | "
        "covers | classic 32 KiB | sealed 32 KiB | LSB replacement |",
        "|---|---|---|---|---|",
    ]
    for key, name in DETECTORS:
        means = [statistics.mean(found[key]["cover"])] + [
            statistics.mean(found[key][series]["scores"])
            for series in ("classic_32768", "sealed_32768", "calibration")]
        lines.append(f"| {name} | " + " | ".join(f"{m:.3f}" for m in means) + " |")
    return rows, lines
