# The Debian package: `cpack -G DEB` in an optimised build folder gives
# ombrelune_VERSION_amd64.deb, VERSION being project(VERSION).

# Each program installs itself from its own folder (src/app, src/report); the
# rest of a desktop installation comes from resources/.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ombrelune)
# A packager names a real person here: -DCPACK_PACKAGE_CONTACT="Name <mail>".
if(NOT CPACK_PACKAGE_CONTACT)
  set(CPACK_PACKAGE_CONTACT "Ombrelune <ombrelune@ombrelune.invalid>")
endif()
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "vignetting calculator for Newtonian telescopes")
# Lines of at most 80 columns once dpkg has indented them by one (lintian:
# extended-description-line-too-long).
set(CPACK_PACKAGE_DESCRIPTION
    "Ombrelune tells an astrophotographer with a Newtonian reflector how evenly
the camera sensor is lit: the illumination against the distance from the
sensor centre, the diameter of the fully illuminated field, the central
obstruction and the offset of the secondary mirror, as a list, a curve or a
map of the focal plane. Sensor and field corrector catalogues are included.
The window speaks English, or French on a French desktop.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "http://${OMBRELUNE_WEB_ADDRESS}")
# dpkg-shlibdeps finds the libraries the programs link; what they load or
# start at run time is named by hand: Qt's window system plugins, the browser
# opener behind the About box's link, and the certificates that the update
# check needs when its site redirects to https.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, ca-certificates")
set(CPACK_STRIP_FILES ON)

# What Debian wants of every package beside the programs (checked by lintian
# in scripts/check-package.sh): the copyright file, the changelog (a native
# package's, named changelog.gz, compressed with gzip -9n), and the overrides
# of the lintian tags that are intended, each with its reason.
set(OMBRELUNE_DEBIAN_DIR ${PROJECT_SOURCE_DIR}/resources/debian)
set(package_docs ${PROJECT_BINARY_DIR}/package-docs)
execute_process(COMMAND date -u -R -d "${OMBRELUNE_RELEASE_DATE}"
                OUTPUT_VARIABLE OMBRELUNE_RELEASE_DATE_RFC2822 OUTPUT_STRIP_TRAILING_WHITESPACE
                RESULT_VARIABLE date_status)
if(NOT date_status EQUAL 0)
  message(FATAL_ERROR "OMBRELUNE_RELEASE_DATE must be a date (YYYY-MM-DD), "
                      "not \"${OMBRELUNE_RELEASE_DATE}\"")
endif()
configure_file(${OMBRELUNE_DEBIAN_DIR}/changelog.in ${package_docs}/changelog @ONLY)
ombrelune_gzip(${package_docs}/changelog ${package_docs}/changelog.gz)
add_custom_target(ombrelune_package_docs ALL DEPENDS ${package_docs}/changelog.gz)
install(FILES ${OMBRELUNE_DEBIAN_DIR}/copyright ${package_docs}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${OMBRELUNE_DEBIAN_DIR}/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME ombrelune)

include(CPack)
