# The Debian package: `cpack -G DEB` in the build folder makes
# brambleway_<version>_<arch>.deb from what `cmake --install` installs.
# The libraries the program links come from dpkg-shlibdeps; what it loads at
# run time without linking is named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${BW_DESKTOP_ID})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Brambleway")
set(CPACK_PACKAGE_CONTACT "Brambleway developers <brambleway@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "tabbed web browser with a Japanese interface")
set(CPACK_PACKAGE_DESCRIPTION
    "Brambleway keeps many pages in one main window, each in a browser window of\n"
    "its own, in one order shown by a tab bar and a page list, with address and\n"
    "search bars, favorites kept as Internet shortcut files, key bindings, mouse\n"
    "gestures and per-window switches for images, scripts and pop-ups.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION web)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The engine's helper process, the X11 and Wayland platform plugins, and the
# font the Japanese interface is drawn in.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6webenginecore6-bin, qt6-qpa-plugins, fonts-noto-cjk")
# Qt's own dialog texts in Japanese; xdg-open for addresses opened from
# elsewhere.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, xdg-utils")
set(CPACK_DEBIAN_PACKAGE_PROVIDES "www-browser")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA
    ${PROJECT_SOURCE_DIR}/desktop/debian/postinst ${PROJECT_SOURCE_DIR}/desktop/debian/prerm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
