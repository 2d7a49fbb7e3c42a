#!/usr/bin/env python3
"""A second implementation of the sealed format, written from
docs/sealed-format.md alone, that checks Morvane's against it:

  sealed_format_check.py DATA_DIR MORVANE_CLI SCRATCH_DIR

1. it opens tests/data/sealed-kat.bmp and finds the known message;
2. it seals the known cover with the known randomness and gets the known
   file byte for byte;
3. it seals a picture with fresh randomness that morvane-cli unseals, and
   opens a picture that morvane-cli sealed.
Exits 0 when all agree, 1 with a line per disagreement otherwise.
"""
import hashlib
import hmac
import os
import struct
import subprocess
import sys

from cryptography.hazmat.primitives.ciphers.aead import AESGCM

FIXED = 144
OVERHEAD = 33
LABEL_ENC = b"Morvane sealed 1 encryption"
LABEL_PLACE = b"Morvane sealed 1 placement"
LABEL_MASK = b"Morvane sealed 1 header"
FIXED_KEY = b"Morvane sealed 1 fixed positions"


def samples_of(bmp):
    """File offsets of the samples of an uncompressed 24/32-bit bitmap (section 1)."""
    assert bmp[:2] == b"BM"
    header = struct.unpack_from("<I", bmp, 14)[0]
    if header == 12:
        width, height, planes, bpp = struct.unpack_from("<HHHH", bmp, 18)
        compression = 0
    else:
        width, height, planes, bpp, compression = struct.unpack_from("<iiHHI", bmp, 18)
    assert width > 0 and height != 0 and planes == 1 and bpp in (24, 32) and compression == 0
    offset = struct.unpack_from("<I", bmp, 10)[0]
    stride = (width * bpp + 31) // 32 * 4
    step = bpp // 8
    return [offset + row * stride + pixel * step + channel
            for row in range(abs(height)) for pixel in range(width) for channel in range(3)]


class Stream:
    """Section 5: AES-256-GCM of zero blocks, read as little-endian words."""

    def __init__(self, key):
        self.aead, self.block, self.buffer = AESGCM(key), 0, b""

    def word(self):
        if not self.buffer:
            nonce = self.block.to_bytes(12, "big")
            self.buffer = self.aead.encrypt(nonce, bytes(4096), None)[:4096]
            self.block += 1
        w, self.buffer = int.from_bytes(self.buffer[:4], "little"), self.buffer[4:]
        return w

    def uniform(self, s):
        m = self.word() * s
        if m % 2**32 < s:
            t = (2**32 - s) % s
            while m % 2**32 < t:
                m = self.word() * s
        return m >> 32


def fixed_positions(n):
    stream = Stream(FIXED_KEY)
    return [i * n // FIXED + stream.uniform((i + 1) * n // FIXED - i * n // FIXED - 1)
            for i in range(FIXED)]


def keyed_positions(key, n, fixed, count):
    stream, moved, out = Stream(key), {}, []
    free = n - FIXED
    less_rank = [f - k for k, f in enumerate(fixed)]
    for j in range(count):
        r = j + stream.uniform(free - j)
        a_j, a_r = moved.get(j, j), moved.get(r, r)
        moved[r] = a_j
        out.append(a_r + sum(1 for g in less_rank if g <= a_r))
    return out


def keys(pass_phrase, fixed_block):
    iterations = 1_000_000 + int.from_bytes(fixed_block[16:18], "little")
    master = hashlib.pbkdf2_hmac("sha256", pass_phrase, fixed_block[:16], iterations, 32)
    mac = lambda label: hmac.new(master, label, hashlib.sha256).digest()
    return mac(LABEL_ENC), mac(LABEL_PLACE), mac(LABEL_MASK)[:5]


def bits_of(data):
    return [(byte >> k) & 1 for byte in data for k in range(8)]


def bytes_of(bits):
    return bytes(sum(bits[8 * i + k] << k for k in range(8)) for i in range(len(bits) // 8))


def capacity(n):
    return max(0, (n - FIXED) // 8 - OVERHEAD) if n >= 2 * FIXED else 0


def unseal(bmp, pass_phrase):
    where = samples_of(bmp)
    n = len(where)
    if not 10 <= len(pass_phrase) <= 1024 or capacity(n) == 0:
        return None
    fixed = fixed_positions(n)
    fixed_block = bytes_of([bmp[where[p]] & 1 for p in fixed])
    k_enc, k_place, mask = keys(pass_phrase, fixed_block)
    header = bytes_of([bmp[where[p]] & 1 for p in keyed_positions(k_place, n, fixed, 40)])
    header = bytes(a ^ b for a, b in zip(header, mask))
    length = int.from_bytes(header[1:5], "little")
    if header[0] != 1 or length == 0 or length > capacity(n):
        return None
    positions = keyed_positions(k_place, n, fixed, 8 * (OVERHEAD + length))[40:]
    rest = bytes_of([bmp[where[p]] & 1 for p in positions])
    aad = b"\x01" + fixed_block[16:18] + fixed_block[:16] + struct.pack("<I", length)
    try:
        return AESGCM(k_enc).decrypt(rest[:12], rest[12:], aad)
    except Exception:
        return None


def seal(bmp, message, pass_phrase, random):
    bmp = bytearray(bmp)
    where = samples_of(bmp)
    n = len(where)
    assert 1 <= len(message) <= capacity(n) and 10 <= len(pass_phrase) <= 1024
    fixed = fixed_positions(n)
    fixed_block, nonce = random(18), random(12)
    k_enc, k_place, mask = keys(pass_phrase, fixed_block)
    header = bytes(a ^ b for a, b in zip(b"\x01" + struct.pack("<I", len(message)), mask))
    aad = b"\x01" + fixed_block[16:18] + fixed_block[:16] + struct.pack("<I", len(message))
    payload = header + nonce + AESGCM(k_enc).encrypt(nonce, message, aad)
    keyed = keyed_positions(k_place, n, fixed, 8 * len(payload))
    directions = bits_of(random((FIXED + len(keyed) + 7) // 8))
    used = 0
    for position, bit in zip(fixed + keyed, bits_of(fixed_block) + bits_of(payload)):
        value = bmp[where[position]]
        if value & 1 != bit:
            up = directions[used]
            used += 1
            bmp[where[position]] = value + 1 if value == 0 or (up and value != 255) else value - 1
    return bytes(bmp)


def counting():
    state = [0]

    def draw(count):
        out = bytes((state[0] + i) % 256 for i in range(count))
        state[0] += count
        return out
    return draw


def main():
    data_dir, cli, scratch = sys.argv[1:4]
    problems = []
    read = lambda name: open(os.path.join(data_dir, name), "rb").read()
    cover, known = read("sealed-kat-cover.bmp"), read("sealed-kat.bmp")
    pass_phrase = b"correct horse battery staple"
    message = b"Meet at the mill at six; bring the blue lantern.\n"

    if unseal(known, pass_phrase) != message:
        problems.append("the known sealed file does not open to the known message")
    if unseal(known, pass_phrase + b"!") is not None:
        problems.append("the known sealed file opens with another pass phrase")
    if seal(cover, message, pass_phrase, counting()) != known:
        problems.append("sealing the known cover does not give the known file")

    # Both ways with morvane-cli, on a cover of its own with fresh randomness.
    os.makedirs(scratch, exist_ok=True)
    phrase_file = os.path.join(scratch, "phrase.txt")
    with open(phrase_file, "wb") as f:
        f.write(pass_phrase + b"\n")
    ours = os.path.join(scratch, "python-sealed.bmp")
    with open(ours, "wb") as f:
        f.write(seal(cover, b"sealed by the second implementation", pass_phrase, os.urandom))
    run = subprocess.run([cli, "unseal", "--image", ours, "--password-file", phrase_file],
                         capture_output=True)
    if run.returncode != 0 or run.stdout != b"sealed by the second implementation\n":
        problems.append(f"morvane-cli does not open a picture sealed here: {run}")
    theirs = os.path.join(scratch, "cli-sealed.bmp")
    run = subprocess.run([cli, "seal", "--image", os.path.join(data_dir, "sealed-kat-cover.bmp"),
                          "--out", theirs, "--message", "sealed by morvane-cli",
                          "--password-file", phrase_file], capture_output=True)
    if run.returncode != 0:
        problems.append(f"morvane-cli cannot seal: {run}")
    elif unseal(open(theirs, "rb").read(), pass_phrase) != b"sealed by morvane-cli":
        problems.append("a picture sealed by morvane-cli does not open here")

    for problem in problems:
        print("sealed_format_check:", problem)
    print(f"sealed_format_check: {5 - len(problems)} of 5 checks agree")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
