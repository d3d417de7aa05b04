# The Debian packages Listora needs, by purpose; sourced by the other scripts.
BUILD_PACKAGES=(g++ make cmake pkg-config libicu-dev libcli11-dev qt6-base-dev libgl-dev)
TEST_PACKAGES=(libgtest-dev libgmock-dev)
# A CJK font so the Chinese captions show; Xvfb for the screenshot script.
RUN_PACKAGES=(fonts-wqy-microhei)
SCREENSHOT_PACKAGES=(xvfb xauth x11-apps imagemagick)
