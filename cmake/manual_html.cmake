# Makes the HTML manual from its Markdown source: cmark-gfm's rendering (with tables) inside the
# page template.
# Run as: cmake -DCMARK=... -DSOURCE=manual.md -DTEMPLATE=manual.html.in -DOUTPUT=manual.html -P
execute_process(COMMAND ${CMARK} --to html --extension table ${SOURCE}
                OUTPUT_VARIABLE MANUAL_BODY RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "cmark-gfm could not render ${SOURCE}")
endif()
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
