# Installs the programs and packs everything installed as a Debian package (`make package`).
# Included by the top-level CMakeLists.txt once every folder has made its targets.

# Every executable outside the build tools, tests and benchmarks is one of the programs, so a
# program added in a folder of its own is installed without a line here.
function(sizorama_collect_programs dir out)
  set(found ${${out}})
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
      list(APPEND found ${target})
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir ${subdirs})
    file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${subdir})
    if(NOT relative MATCHES "^(tools|tests|bench)(/|$)")
      sizorama_collect_programs(${subdir} found)
    endif()
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

set(SIZORAMA_PROGRAMS)
sizorama_collect_programs(${PROJECT_SOURCE_DIR} SIZORAMA_PROGRAMS)
install(TARGETS ${SIZORAMA_PROGRAMS} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The list for the install tests: "name path-in-the-build" a line.
set(programLines)
foreach(program ${SIZORAMA_PROGRAMS})
  string(APPEND programLines "${program} $<TARGET_FILE:${program}>\n")
endforeach()
file(GENERATE OUTPUT ${PROJECT_BINARY_DIR}/data/programs.txt CONTENT "${programLines}")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME sizorama)
set(CPACK_PACKAGE_VERSION ${SIZORAMA_VERSION})
set(CPACK_PACKAGE_VENDOR "The Sizorama developers")
set(CPACK_PACKAGE_CONTACT "The Sizorama developers <developers@sizorama.example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "survey how many of a disk's files are small")
set(CPACK_PACKAGE_DESCRIPTION [[Sizorama walks every folder of a drive, records every file's size, and shows
a histogram of the sizes in 2 KB steps, the counts as a list, the drive's
geometry, and how much space the files would lose to partly filled clusters at
each cluster size from 2 KB to 32 KB. The package holds the desktop program,
sizorama, and the command-line report tool, sizorama-report.]])
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://sizorama.example.org/")
# The libraries come from the binaries; the fonts the windows ask for by name do not.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
# Debian's own files (copyright, changelog) and compressed manual pages, made in the staging tree.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/debian_files.cmake)
set(CPACK_SIZORAMA_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_SIZORAMA_RELEASE_DATE ${SIZORAMA_RELEASE_DATE})
include(CPack)
