# The levels README's code layout writes down, checked when the build is
# configured: every project header a folder includes must lie in a folder it
# may use. A wrong include stops the configuration and names the file.
#
#   korvik_check_levels(FOLDER ALLOWED_FOLDER...)
#
# FOLDER and the allowed folders are relative to the source tree; a folder
# may always include its own headers.
function(korvik_check_levels folder)
  set(allowed ${folder} ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp
       ${PROJECT_SOURCE_DIR}/${folder}/*.h)
  foreach(source ${sources})
    file(STRINGS ${source} includes REGEX "^#include \"")
    foreach(line ${includes})
      string(REGEX REPLACE "^#include \"(.*)/[^/]*\".*$" "\\1" included ${line})
      if(NOT included IN_LIST allowed)
        file(RELATIVE_PATH shown ${PROJECT_SOURCE_DIR} ${source})
        message(FATAL_ERROR "${shown} includes from ${included}/, which ${folder}/ may not use "
                            "(it may use: ${allowed})")
      endif()
    endforeach()
  endforeach()
endfunction()
