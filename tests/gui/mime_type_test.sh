#!/usr/bin/env bash
# The MIME type of turn-result files: its glob claims xk<game>t<turn>.k<king> in any letter case
# and nothing else that starts with "xk", its comment names the file, and update-mime-database
# takes the definition.
# usage: mime_type_test.sh MIME_XML
set -u
xml=$1
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

pattern=$(sed -n 's/.*<glob pattern="\([^"]*\)" case-sensitive="false".*/\1/p' "$xml")
[ -n "$pattern" ] || fail "no case-insensitive glob in $xml"
grep -q '<comment>Marldesk turn-result file</comment>' "$xml" || fail "comment"

# Bash matches patterns as fnmatch(3) does, which is how the glob is matched.
shopt -s nocasematch
for name in XK12T5.K3 xk12t5.k3 Xk3T1.K10 xk1t0.k0 XK123T45.K33; do
  # shellcheck disable=SC2053
  [[ $name == $pattern ]] || fail "'$pattern' does not claim $name"
done
for name in xkcd-notes.kmd XK.K3 xk12.k3 xkt5.k3 XK12T5.TXT xk12t5.kmd-backup notes.k3 SE12T5.K3 QV12T5.K3; do
  # shellcheck disable=SC2053
  [[ $name == $pattern ]] && fail "'$pattern' claims $name"
done
shopt -u nocasematch

if command -v update-mime-database >/dev/null; then
  data=$(mktemp -d)
  trap 'rm -rf "$data"' EXIT
  db=$data/mime
  mkdir -p "$db/packages"
  cp "$xml" "$db/packages/marldesk.xml"
  XDG_DATA_HOME=$data XDG_DATA_DIRS=$data update-mime-database "$db" 2>&1 | grep . && fail "update-mime-database complained"
  grep -qxF "application/x-marldesk-turn:$pattern" "$db/globs" || fail "the database lacks the glob"
fi

if (( failures )); then
  echo "$failures MIME type checks failed"
  exit 1
fi
echo "MIME type checks passed"
