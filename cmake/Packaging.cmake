# The Debian package of Gridvane: cpack -G DEB in the build folder.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME gridvane)
set(CPACK_PACKAGE_VENDOR Hollowmere)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Hollowmere <gridvane@hollowmere.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Sudoku solver for the Linux desktop")
set(CPACK_PACKAGE_DESCRIPTION
    "Type a Sudoku puzzle into the board or load a .sud puzzle file, and the solver fills
the board round by round, showing its progress, until it reports the solution
or that the puzzle has errors or no solution. Puzzles can be saved with a title,
printed as blank sheets six to a page, and the interface speaks English or German.
gridvane-cli solves and prints puzzle files without a display.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# dpkg-shlibdeps finds the libraries the programs link; the SVG plugins that
# draw the button pictures, the fonts of the print sheet and the window's
# Tahoma face are loaded at run time and named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6svg6, fonts-liberation, fonts-wine")
# Qt's own catalogs translate the texts of the standard dialogs.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "cups")

include(CPack)
