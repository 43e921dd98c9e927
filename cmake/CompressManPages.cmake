# CPack runs this after staging the install tree and before building the .deb.
# Debian wants every manual page compressed with gzip -9n, whichever install
# rule put it there, so an uncompressed page is compressed here.
file(GLOB_RECURSE _pages LIST_DIRECTORIES false "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/share/man/*")
foreach(_page ${_pages})
  if(NOT IS_SYMLINK "${_page}" AND NOT _page MATCHES "\\.gz$")
    execute_process(COMMAND gzip -9nf "${_page}" RESULT_VARIABLE _status)
    if(NOT _status EQUAL 0)
      message(FATAL_ERROR "gzip failed on ${_page}")
    endif()
  endif()
endforeach()
