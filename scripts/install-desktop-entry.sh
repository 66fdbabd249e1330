#!/usr/bin/env bash
# Puts Tornaly in the desktop's application menu for the user who runs it:
# a desktop entry and the icon under the user's XDG data folder. The entry
# starts the program built in this tree.
#   scripts/install-desktop-entry.sh            installs (or refreshes) the entry
#   TORNALY_DESKTOP_DATA=/some/dir ...          installs under another data folder (tests)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
data=${TORNALY_DESKTOP_DATA:-${XDG_DATA_HOME:-$HOME/.local/share}}
mkdir -p "$data/applications" "$data/icons/hicolor/128x128/apps"
install -m 644 "$root/core/startup/icons/tornaly.png" "$data/icons/hicolor/128x128/apps/tornaly.png"
entry="$data/applications/tornaly.desktop"
cat > "$entry.tmp" <<ENTRY
[Desktop Entry]
Type=Application
Version=1.0
Name=Tornaly
GenericName=Servis ve Bayi Yönetimi
Comment=Tornaly Servis Yazılımı: iş emirleri, stok, fatura, cari ve muhasebe
Exec="$root/build/app/tornaly"
TryExec=$root/build/app/tornaly
Icon=tornaly
Terminal=false
Categories=Office;Finance;
StartupWMClass=tornaly
ENTRY
mv "$entry.tmp" "$entry"
command -v update-desktop-database >/dev/null 2>&1 && update-desktop-database -q "$data/applications" || true
command -v gtk-update-icon-cache >/dev/null 2>&1 && gtk-update-icon-cache -q -t "$data/icons/hicolor" 2>/dev/null || true
echo "Tornaly masaüstü menüsüne eklendi: $entry"
