# The Debian package: `cpack -G DEB` in a release build (scripts/package does it all) makes
# marldesk_<version>_<arch>.deb of everything `cmake --install` installs, under /usr.  Its
# dependencies are what dpkg-shlibdeps finds the two programs linked against, plus the fonts the
# map's texts are drawn in.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME marldesk)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Marldesk developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "desktop aid for a play-by-mail fantasy strategy game")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The Marldesk developers <marldesk@users.noreply.github.com>")
# Not "games": that section is for packages whose programs are games, installed in /usr/games.
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://github.com/marldesk/marldesk")
# The summary above is the first line; this is the rest.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Marldesk opens the binary turn-result files the moderator of a turn-based,
play-by-mail fantasy strategy game on a hex map sends every player, shows
what the kingdom knows and helps the player write the moves file.
marldesk-cli gives scripts the same reports as text or JSON.")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# libcurl is opened when the first message is sent, so the shared-library scan does not see it
# (7.85 for CURLOPT_PROTOCOLS_STR).
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, libcurl4 (>= 7.85.0)")
# marldesk-cli's completion needs the bash-completion framework; the programs run without it.
# libcurl comes in through the shared-library dependencies; Send Moves without a mail server
# hands the moves to the desktop's mail program through xdg-email.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "bash-completion, xdg-utils")
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
set(CPACK_STRIP_FILES ON)

# The licence (GPL-3.0-or-later, LICENSE) in Debian's machine-readable form, and the changelog a
# native package carries, compressed as Debian keeps it.  Its date is the release date above.
execute_process(COMMAND env LC_ALL=C date -R -u -d ${MARLDESK_RELEASE_DATE}
                OUTPUT_VARIABLE MARLDESK_CHANGELOG_DATE OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)
configure_file(${CMAKE_SOURCE_DIR}/resources/debian/changelog.in ${CMAKE_BINARY_DIR}/debian/changelog @ONLY)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/debian/changelog.gz
                   COMMAND gzip -9nkf ${CMAKE_BINARY_DIR}/debian/changelog
                   DEPENDS ${CMAKE_BINARY_DIR}/debian/changelog
                   COMMENT "Compressing the package's changelog")
add_custom_target(package_changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/debian/changelog.gz)
install(FILES ${CMAKE_SOURCE_DIR}/resources/debian/copyright ${CMAKE_BINARY_DIR}/debian/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/marldesk)
include(CPack)
