# The Debian package: `cmake --build --preset release --target package` makes
# azelin_<version>_<arch>.deb in the build folder. Library dependencies are read
# from the binaries; the Qt platform plugins and the Japanese font are named,
# since no binary links them.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME azelin)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "${AZELIN_AUTHOR}")
set(CPACK_PACKAGE_CONTACT "${AZELIN_AUTHOR} <azelin@azelin.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "GS-232 antenna rotator control for satellite passes")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Azelin follows a satellite-tracking program running beside it, predicts the\n"
    "coming pass of the selected satellite with its own propagator, and turns a\n"
    "GS-232A or GS-232B antenna-rotator controller on a serial line so that the\n"
    "antenna follows the satellite. A pass that crosses north is driven in the\n"
    "450 degree overlap or in the 180 degree elevation flip, so the antenna never\n"
    "swings round through its stop while the satellite is up.\n"
    "\n"
    "The package also holds azelin-predict, a pass predictor for the command\n"
    "line, and two simulators for trying the program without hardware: gs232-sim\n"
    "(a controller on a pseudo-terminal) and parent-sim (the tracking program).")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION hamradio)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${PROJECT_HOMEPAGE_URL}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-ipafont-gothic")
include(CPack)
