# A Debian package of the installed tree: `cpack --config CPackConfig.cmake -G DEB`
# in the build folder (or `cmake --build build --target package`).
set(CPACK_PACKAGE_NAME kelvanta-audio)
set(CPACK_PACKAGE_VENDOR Kelvanta)
# The Maintainer field needs a name; the address only when there is one.
if(KELVANTA_CONTACT_EMAIL)
  set(CPACK_PACKAGE_CONTACT "Kelvanta <${KELVANTA_CONTACT_EMAIL}>")
else()
  set(CPACK_PACKAGE_CONTACT "Kelvanta")
endif()
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Audio toolbox: convert, trim, merge, extract, adjust volume and tag")
if(KELVANTA_CONTACT_WEBSITE)
  set(CPACK_PACKAGE_HOMEPAGE_URL "${KELVANTA_CONTACT_WEBSITE}")
endif()
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the two programs link are found by dpkg-shlibdeps (from
# dpkg-dev) in the built binaries. Listed by hand is only what is loaded or
# run rather than linked: Qt's platform plugins, the ffmpeg package that
# brings both ffmpeg and ffprobe, and xdg-open, which opens results.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, ffmpeg, xdg-utils")
# Installed programs without their symbols (a debug build's are most of its size).
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Convert between MP3, WAV, FLAC, AAC, M4A, OGG and OPUS, trim, merge, extract the audio of videos, adjust or normalize volume and write tags, from a window or the kelvanta-audio-cli command. Uses the installed FFmpeg.")
include(CPack)
