# Fails when a source includes a file by a path with "..": such an include walks round the
# include roots that keep the layers apart, so the layer rule could not see it.
#   cmake -DROOT=<folder> -DFOLDERS=<folder;...> -DSTAMP=<file> -P CheckIncludes.cmake
set(found "")
foreach(folder IN LISTS FOLDERS)
    file(GLOB_RECURSE sources ${ROOT}/${folder}/*.h ${ROOT}/${folder}/*.cpp)
    foreach(source IN LISTS sources)
        file(STRINGS ${source} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]*/)?\\.\\./")
        file(RELATIVE_PATH name ${ROOT} ${source})
        foreach(line IN LISTS lines)
            string(APPEND found "  ${name}: ${line}\n")
        endforeach()
    endforeach()
endforeach()
if(found)
    message(FATAL_ERROR "Include by a relative path; name the file from its layer's root "
                        "(\"platform/web/HtmlView.h\"), so that the layer rule sees it:\n${found}")
endif()
if(STAMP)
    file(TOUCH ${STAMP})
endif()
