#!/usr/bin/env bash
# The MIME type of turn-result files: its glob claims xk<game>t<turn>.k<king> in any letter case
# and nothing else that starts with "xk", its comment names the file, and update-mime-database
# takes the definition.  The type of packed turns: pk<game>t<turn>.k<king>, and zip archives whose
# first member is a turn file, by their first bytes.
# usage: mime_type_test.sh MIME_XML
set -u
xml=$1
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# The glob of one type of the file.
glob_of() {
  awk -v type="$1" 'index($0, "<mime-type type=\"" type "\">") { inside = 1 }
                    inside && /<glob pattern=.*case-sensitive="false"/ { sub(/.*<glob pattern="/, ""); sub(/".*/, ""); print }
                    /<\/mime-type>/ { inside = 0 }' "$xml"
}
pattern=$(glob_of application/x-marldesk-turn)
packed=$(glob_of application/x-marldesk-packed-turn)
[ -n "$packed" ] || fail "no case-insensitive glob of packed turns in $xml"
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
for name in PK12T5.K3 pk3t1.k10; do
  # shellcheck disable=SC2053
  [[ $name == $packed ]] || fail "'$packed' does not claim $name"
done
for name in pkg.k3 XK12T5.K3 PK12T5.ZIP; do
  # shellcheck disable=SC2053
  [[ $name == $packed ]] && fail "'$packed' claims $name"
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
  grep -qxF "application/x-marldesk-packed-turn:$packed" "$db/globs" || fail "the database lacks the packed glob"
  grep -q "application/x-marldesk-packed-turn" "$db/magic" || fail "the database lacks the packed turn's magic"
fi

if (( failures )); then
  echo "$failures MIME type checks failed"
  exit 1
fi
echo "MIME type checks passed"
