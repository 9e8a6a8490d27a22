#!/usr/bin/env bash
# The bash completion of marldesk-cli, driven as bash drives it (COMP_WORDS, COMP_CWORD).
# usage: completion_test.sh COMPLETION_FILE MARLDESK_CLI
set -u
export LC_ALL=C
source "$1"
cli=$(readlink -f "$2")
failures=0
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir"
touch XK12T5.K3 xk12t4.k3 Xk3T1.K10 SE12T5.K3 notes.txt BATTLE.WAR other.war
mkdir games
touch games/XK7T2.K1

# complete WORD... : the sorted completions of the last word.
complete_line()
{
    COMP_WORDS=(marldesk-cli "$@")
    COMP_CWORD=$(( ${#COMP_WORDS[@]} - 1 ))
    COMPREPLY=()
    _marldesk_cli
    printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' ' | sed 's/ $//'
}

expect()
{
    local want=$1; shift
    local got
    got=$(complete_line "$@")
    if [[ $got != "$want" ]]; then
        echo "FAIL: marldesk-cli $* -> '$got', expected '$want'"
        failures=$((failures + 1))
    fi
}

# The commands are those the tool itself lists.
listed=$("$cli" --help | sed -n '/^commands:/,/^$/s/^  \([a-z][a-z-]*\) .*/\1/p' | sort | tr '\n' ' ' | sed 's/ $//')
expect "--help --version $listed" ""
expect "changes check" ch
expect "check" che
expect "--help --json --previous" changes XK12T5.K3 --
expect "--help --version" --
expect "XK12T5.K3 Xk3T1.K10 games xk12t4.k3" orders ""
expect "XK12T5.K3 xk12t4.k3" info xk12
expect "Xk3T1.K10" orders XK3
expect "games/XK7T2.K1" check games/
expect "--batch --help --json" analysis XK12T5.K3 --
expect "-- --help --json --own-only --turns-back" find XK12T5.K3 --
expect "" find XK12T5.K3 --turns-back ""
expect "" find XK12T5.K3 --years ""
expect "BATTLE.WAR games other.war" simulate ""
expect "XK12T5.K3 Xk3T1.K10 games xk12t4.k3" simulate BATTLE.WAR --xk ""
expect "--help --json --runs --seed --xk" simulate BATTLE.WAR --
expect "XK12T5.K3 Xk3T1.K10 games xk12t4.k3" results XK12T5.K3 --merge xk12t4.k3 ""
expect "" text-map XK12T5.K3 ""
expect "armies characters heroes provinces" list ""
expect "XK12T5.K3 Xk3T1.K10 games xk12t4.k3" list heroes ""
expect "" send-moves XK12T5.K3 --to ""

# Each command completes the options its own --help lists (and --help).
for command in $listed; do
    documented=$( { "$cli" "$command" --help | sed -n '/^options:/,/^$/p' | sed -n 's/^  \(-[^ ,]*\).*/\1/p'; echo --help; } |
                  sort | tr '\n' ' ' | sed 's/ $//')
    expect "$documented" "$command" XK12T5.K3 -
done

if (( failures )); then
    echo "$failures completion checks failed"
    exit 1
fi
echo "completion checks passed"
