# Fails when a lower layer includes a header of a layer above it:
# platform/ and page/ stand below editor/ and records/, and editor/ reaches
# the records only through the hooks they install at start-up.
# Run as: cmake -DSOURCE_DIR=<checkout> -P scripts/checklayers.cmake
set(rules
    "platform:editor|records|app"
    "page:editor|records|app"
    "editor:records|app"
    "records:app")
set(found "")
foreach(rule IN LISTS rules)
    string(REPLACE ":" ";" parts "${rule}")
    list(GET parts 0 layer)
    list(GET parts 1 above)
    file(GLOB_RECURSE files ${SOURCE_DIR}/${layer}/*.cpp ${SOURCE_DIR}/${layer}/*.h)
    foreach(file IN LISTS files)
        file(STRINGS ${file} hits REGEX "^[ \t]*#[ \t]*include[ \t]+\"(${above})/")
        foreach(hit IN LISTS hits)
            file(RELATIVE_PATH name ${SOURCE_DIR} ${file})
            string(STRIP "${hit}" hit)
            string(APPEND found "\n  ${name}: ${hit}")
        endforeach()
    endforeach()
endforeach()
if(found)
    message(FATAL_ERROR "These includes run from a lower layer up:${found}")
endif()
