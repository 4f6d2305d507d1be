# Builds the Debian package and checks it as the system that installs it sees it:
# exactly the desktop program and its files, each valid, the program runnable.
check_package() (
  local deb unpacked
  deb=$(scripts/package | tail -1)
  unpacked=$(mktemp -d)
  trap 'rm -rf "$unpacked"' EXIT
  local apps=usr/share/applications/zor.desktop
  local metainfo=usr/share/metainfo/local.zor.Zor.metainfo.xml
  local manual=usr/share/man/man1/zor.1.gz
  local expected=(usr/bin/zor "$apps" "$metainfo" "$manual" usr/share/doc/zor/copyright usr/share/doc/zor/changelog.gz)
  local size
  for size in 16 22 24 32 48 64 128 256; do expected+=("usr/share/icons/hicolor/${size}x${size}/apps/zor.png"); done
  diff <(printf '%s\n' "${expected[@]}" | sort) \
       <(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { sub(/^\.\//, "", $6); print $6 }' | sort)
  dpkg-deb -x "$deb" "$unpacked"
  [ "$("$unpacked/usr/bin/zor" --version)" = "zor 1.0" ]
  desktop-file-validate "$unpacked/$apps"
  appstreamcli validate --no-net "$unpacked/$metainfo" >/dev/null
  local warnings
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 "$unpacked/$manual" 2>&1 >/dev/null)
  [ -z "$warnings" ] || { echo "$warnings"; return 1; }
  local page section
  page=$(MANWIDTH=80 man -l "$unpacked/$manual" 2>/dev/null)
  for section in OPTIONS KEYS COMMANDS PRINTING SCREENSHOTS FILES "EXIT STATUS"; do
    grep -qx "$section" <<<"$page" || { echo "the manual has no $section"; return 1; }
  done
  local option
  for option in $("$unpacked/usr/bin/zor" --help | grep -o -- '--[a-z-]*' | sort -u); do
    grep -q -- "$option" <<<"$page" || { echo "the manual does not mention $option"; return 1; }
  done
  lintian --fail-on error "$deb"
  echo "$deb: the program, desktop entry, icons, manual and metadata; lintian finds no error"
)
