# The program's one version number is the project's VERSION; its release date is set here.
# About, --version, the package, the man pages and the AppStream metainfo take both from here.
set(VELTO_RELEASE_DATE 2026-12-13)

# About shows the version as a three-digit revision after the article number: 1.0.0 is 100.
foreach(part MAJOR MINOR PATCH)
    if(NOT PROJECT_VERSION_${part} MATCHES "^[0-9]$")
        message(FATAL_ERROR "Each part of the version must be a single digit: About shows "
                            "${PROJECT_VERSION} as a three-digit revision.")
    endif()
endforeach()
set(VELTO_REVISION "${PROJECT_VERSION_MAJOR}${PROJECT_VERSION_MINOR}${PROJECT_VERSION_PATCH}")
string(REGEX REPLACE "^([0-9]+)-([0-9]+)-([0-9]+)$" "\\3.\\2.\\1" VELTO_RELEASE_DATE_DOTTED
       "${VELTO_RELEASE_DATE}")

configure_file(${CMAKE_CURRENT_LIST_DIR}/version.h.in ${CMAKE_BINARY_DIR}/generated/version.h
               @ONLY)
add_library(velto_version INTERFACE)
target_include_directories(velto_version INTERFACE ${CMAKE_BINARY_DIR}/generated)
