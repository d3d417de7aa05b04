# The Debian packages Listora needs, by purpose; sourced by the other scripts.
BUILD_PACKAGES=(g++ make cmake pkg-config libicu-dev libcli11-dev qt6-base-dev qt6-charts-dev libqt6opengl6-dev libgl-dev)
# The tools that build the Debian packages from debian/ (its Build-Depends beyond the build's own),
# and lintian, which checks them.
PACKAGE_PACKAGES=(dpkg-dev debhelper help2man librsvg2-bin lintian)
# The tests also build the Debian packages, validate their desktop entry and AppStream metainfo, check
# the manual page with groff, trace the system calls of a run to see that its files are synced before
# they are put in place, and check the formatting of every C++ file that git tracks.
TEST_PACKAGES=(libgtest-dev libgmock-dev groff-base appstream desktop-file-utils strace clang-format-14 git
    "${PACKAGE_PACKAGES[@]}")
# A CJK font so the Chinese captions show, Qt's SVG support for the window icon, and Qt's own
# translations, so that its boxes and dialogs speak the window's language.
RUN_PACKAGES=(fonts-wqy-microhei libqt6svg6 qt6-translations-l10n)
# Xvfb, a window lister, a screen grabber and a key presser for the screenshot script.
SCREENSHOT_PACKAGES=(xvfb xauth x11-utils imagemagick xdotool)
