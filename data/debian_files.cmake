# Run by CPack in the staging tree before it packs the .deb: adds Debian's copyright file and
# changelog, and compresses the manual pages and the changelog as Debian's policy asks.
set(root ${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX})
set(doc ${root}/share/doc/${CPACK_PACKAGE_NAME})
file(MAKE_DIRECTORY ${doc})
file(COPY_FILE ${CPACK_SIZORAMA_LICENSE} ${doc}/copyright)

execute_process(COMMAND date -u -R -d ${CPACK_SIZORAMA_RELEASE_DATE}
                OUTPUT_VARIABLE released OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
file(WRITE ${doc}/changelog
"${CPACK_PACKAGE_NAME} (${CPACK_PACKAGE_VERSION}) unstable; urgency=medium

  * Release ${CPACK_PACKAGE_VERSION}; see /usr/share/doc/${CPACK_PACKAGE_NAME}/NEWS.

 -- ${CPACK_PACKAGE_CONTACT}  ${released}
")

file(GLOB pages ${root}/share/man/man*/*)
foreach(file ${pages} ${doc}/changelog)
  if(NOT file MATCHES "\\.gz$")
    execute_process(COMMAND gzip -9 -n -f ${file} COMMAND_ERROR_IS_FATAL ANY)
  endif()
endforeach()
