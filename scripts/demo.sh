#!/usr/bin/env bash
# Shows morvane-cli at work on a sample bitmap: hide a message under a
# password, look at the image, reveal the message, and see a wrong password
# refused. Needs no terminal (the password comes from a file).
#
#   scripts/demo.sh BUILD_DIR     (what `make demo` runs after the native build)
set -euo pipefail

if [ $# -ne 1 ]; then
  echo "usage: scripts/demo.sh BUILD_DIR" >&2
  exit 1
fi
build=$1
cli=$build/cli/morvane-cli
sample=$build/cli/morvane-sample-bmp
for tool in "$cli" "$sample"; do
  [ -x "$tool" ] || { echo "demo: $tool is missing; build first (make native)" >&2; exit 1; }
done

demo=$build/demo
rm -rf "$demo"
mkdir -p "$demo"
picture=$demo/evening.bmp
secret=$demo/evening-with-message.bmp
password_file=$demo/password.txt
wrong_file=$demo/wrong-password.txt
message="The key is under the third flowerpot. Burn this picture after reading."

step() { printf '\n== %s\n' "$*"; }
show() { printf '$'; printf ' %q' "$@"; printf '\n'; }
run() { show "$@"; "$@"; }

step "1. Make a sample picture: a 320 x 200 evening landscape, 24 bits per pixel."
run "$sample" "$picture" 320 200

step "2. Look at it. It holds no message yet; the capacity is the longest message that fits."
run "$cli" info --image "$picture"

step "3. Hide a message under the password 'harbour-lights' (read from a file, no prompt)."
printf 'harbour-lights\n' > "$password_file"
run "$cli" hide --image "$picture" --out "$secret" --message "$message" \
    --password-file "$password_file"

step "4. The new picture is the same size and now holds a hidden message."
run "$cli" info --image "$secret"
changed=$( (cmp -l "$picture" "$secret" || true) | wc -l)
echo "Only $changed of $(wc -c < "$picture") bytes differ, each in its lowest bit; the headers are untouched."

step "5. Reveal it with the right password."
show "$cli" reveal --image "$secret" --password-file "$password_file"
revealed=$("$cli" reveal --image "$secret" --password-file "$password_file")
echo "$revealed"
if [ "$revealed" != "$message" ]; then
  echo "demo: the revealed message differs from the hidden one" >&2
  exit 1
fi

step "6. A wrong password is refused (exit status 4) and the message stays hidden."
printf 'harvest-moon\n' > "$wrong_file"
status=0
run "$cli" reveal --image "$secret" --password-file "$wrong_file" || status=$?
if [ "$status" -ne 4 ]; then
  echo "demo: expected exit status 4 for a wrong password, got $status" >&2
  exit 1
fi
echo "Exit status: $status, as expected."

step "7. Only the first 8 bytes of a password are checked: 'harbour-' plus anything opens it."
printf 'harbour-anything\n' > "$demo/similar-password.txt"
run "$cli" reveal --image "$secret" --password-file "$demo/similar-password.txt"

step "Done."
echo "The picture with the hidden message is $secret."
echo "Try it yourself: $cli reveal --image $secret   (you will be asked for the password)"
