#!/usr/bin/env bash
# The Debian package that `cpack -G DEB` makes from the build: its name and control fields (section
# games, a description, a dependency for every shared library the executable links), exactly the
# installed files plus Debian's changelog, lintian without an error or a warning, and the
# executable, unpacked with `dpkg -x` into a scratch root, answering --version. Nothing is
# installed on the machine.
set -uo pipefail
build=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
for tool in cpack dpkg-deb dpkg-shlibdeps lintian readelf; do
  command -v "$tool" > /dev/null || fail "$tool is not installed"
done

(cd "$build" && cpack -G DEB -B "$tmp/out") > "$tmp/cpack.log" 2>&1 || fail "cpack failed: $(cat "$tmp/cpack.log")"
arch=$(dpkg --print-architecture)
deb=$tmp/out/quendrabel_1.0_$arch.deb
[ -f "$deb" ] || fail "no $(basename "$deb") was made: $(ls "$tmp/out")"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = quendrabel ] || fail "Package: $(field Package)"
[ "$(field Version)" = 1.0 ] || fail "Version: $(field Version)"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture: $(field Architecture)"
[ "$(field Section)" = games ] || fail "Section: $(field Section)"
[ -n "$(field Homepage)" ] || fail "no Homepage"
description=$(field Description)
synopsis=$(head -1 <<< "$description")
[ -n "$synopsis" ] && [ "${#synopsis}" -le 80 ] || fail "synopsis '$synopsis'"
[ "$(wc -l <<< "$description")" -ge 4 ] || fail "the description has no extended part: $description"

# Exactly what `cmake --install` gives, with the executable where Debian keeps games and the
# manual page and changelog gzipped.
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sed 's|^\./||' | sort > "$tmp/files"
id=$(sed -n 's|^usr/share/applications/\(.*\)\.desktop$|\1|p' "$tmp/files")
[ -n "$id" ] || fail "no desktop entry in the package"
expected=(usr/games/quendrabel "usr/share/applications/$id.desktop" "usr/share/metainfo/$id.metainfo.xml"
  usr/share/man/man6/quendrabel.6.gz usr/share/doc/quendrabel/README.md usr/share/doc/quendrabel/copyright
  usr/share/doc/quendrabel/changelog.gz)
for s in 16 24 32 48 64 128 256 512; do expected+=("usr/share/icons/hicolor/${s}x$s/apps/$id.png"); done
diff <(printf '%s\n' "${expected[@]}" | sort) "$tmp/files" > "$tmp/files.diff" ||
  fail "the package's files differ from the expected list (< expected, > packaged):
$(cat "$tmp/files.diff")"

dpkg -x "$deb" "$tmp/root" || fail "dpkg -x failed"
game=$tmp/root/usr/games/quendrabel
out=$("$game" --version)
[ "$out" = "Quendrabel 1.0" ] || fail "the unpacked game's --version printed '$out'"

# Every library the executable links must be one a dependency brings.
depends=$(field Depends)
for soname in $(readelf -d "$game" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
  path=$(ldconfig -p | awk -v s="$soname" '$1 == s { print $NF; exit }')
  [ -n "$path" ] || fail "$soname is not a library of this machine"
  # The package may own the library by its link or by its file, under /usr or not.
  real=$(readlink -f "$path")
  package=$(dpkg -S "$path" "$real" "${real#/usr}" 2> /dev/null | head -1 | cut -d: -f1)
  [ -n "$package" ] || fail "no package owns $path"
  sed 's/ *([^)]*)//g; s/, */\n/g' <<< "$depends" | grep -qxF "$package" ||
    fail "$soname ($package) is not in Depends: $depends"
done

lintian --fail-on error,warning "$deb" > "$tmp/lintian.out" 2>&1
rc=$?
grep -E '^[EW]:' "$tmp/lintian.out" && fail "lintian reported errors or warnings"
[ $rc -eq 0 ] || fail "lintian failed (status $rc): $(cat "$tmp/lintian.out")"
echo "deb_package: ok ($(basename "$deb"), $(wc -l < "$tmp/files") files; Depends: $depends)"
