#!/usr/bin/env bash
# Rebuilds data/column_help.chm from the HTML pages in docs/help with chmcmd
# (Debian package fp-utils-3.2.2).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
if ! command -v chmcmd >/dev/null; then
  echo "chmcmd is missing: sudo apt-get install fp-utils-3.2.2" >&2
  exit 2
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp "$here"/docs/help/*.html "$here"/docs/help/*.hhp "$here"/docs/help/*.hhc "$work"/
(cd "$work" && chmcmd --no-html-scan --verbosity 1 column_help.hhp)
cp "$work/column_help.chm" "$here/data/column_help.chm"
echo "wrote $here/data/column_help.chm"
