# The Debian packages Listora needs, by purpose; sourced by the other scripts.
BUILD_PACKAGES=(g++ make cmake pkg-config libicu-dev libcli11-dev qt6-base-dev libgl-dev)
# The tests also build the Debian package and read its manual pages' source, --help, through help2man,
# and trace the system calls of a run to see that its files are synced before they are put in place.
TEST_PACKAGES=(libgtest-dev libgmock-dev help2man dpkg-dev strace)
# A CJK font so the Chinese captions show, Qt's SVG support for the window icon, and Qt's own
# translations, so that its boxes and dialogs speak the window's language.
RUN_PACKAGES=(fonts-wqy-microhei libqt6svg6 qt6-translations-l10n)
# Manual pages made from --help, and the tools that build and check the Debian package.
PACKAGE_PACKAGES=(help2man dpkg-dev lintian)
# Xvfb, a window lister and a screen grabber for the screenshot script.
SCREENSHOT_PACKAGES=(xvfb xauth x11-utils imagemagick)
