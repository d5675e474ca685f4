# Writes the gzipped manual page of a program from its --help and --version
# output with help2man, so the page says what the program says.
#
#   cmake -DHELP2MAN=... -DGZIP=... -DPROGRAM=... -DINCLUDE=... -DOUTPUT=x.1.gz -P manpage.cmake
#
# --help ends with the program directory in use, which at build time is the
# build tree: that line is left out of the page.
foreach(var HELP2MAN GZIP PROGRAM INCLUDE OUTPUT)
  if(NOT ${var})
    message(FATAL_ERROR "manpage.cmake needs -D${var}=...")
  endif()
endforeach()

get_filename_component(page ${OUTPUT} NAME_WLE)
set(roff ${OUTPUT}.work/${page})
file(MAKE_DIRECTORY ${OUTPUT}.work)
execute_process(
  COMMAND ${HELP2MAN} --no-info --section=1 --include=${INCLUDE} --output=${roff} ${PROGRAM}
  RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "help2man failed on ${PROGRAM}: ${errors}")
endif()

file(READ ${roff} text)
string(REGEX REPLACE "\n[^\n]*Program directory in use:[^\n]*" "" text "${text}")
if(text MATCHES "Program directory in use")
  message(FATAL_ERROR "the program directory line is still in ${roff}")
endif()
file(WRITE ${roff} "${text}")

execute_process(COMMAND ${GZIP} -9 -n -c ${roff} OUTPUT_FILE ${OUTPUT} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "gzip failed on ${roff}")
endif()
