# Each layer sees only the folders below it. A layer's headers are reached through an
# include root of its own in the build tree that holds links to just the folders it
# offers, so an include that goes the wrong way (the store reaching into the platform,
# the platform into the program) names a file that is not there and fails to compile.
#
#   lumo_layer_offers(<target> <folder>...)
#       <target>'s own code and everything that links it see <folder>/... includes.
function(lumo_layer_offers target)
    set(root ${CMAKE_BINARY_DIR}/layers/${target})
    file(MAKE_DIRECTORY ${root})
    foreach(folder IN LISTS ARGN)
        if(NOT IS_SYMLINK ${root}/${folder})
            file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
        endif()
    endforeach()
    target_include_directories(${target} PUBLIC ${root})
endfunction()

#   lumo_check_includes(<folder>...)
#       Fails the build, before anything compiles, when a source below one of the folders
#       includes a file by a path with "..", which would walk round the include roots.
function(lumo_check_includes)
    set(sources)
    foreach(folder IN LISTS ARGN)
        file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.h
             ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
        list(APPEND sources ${found})
    endforeach()
    set(stamp ${CMAKE_BINARY_DIR}/layers/includes-checked.stamp)
    add_custom_command(OUTPUT ${stamp}
        COMMAND ${CMAKE_COMMAND} -DROOT=${PROJECT_SOURCE_DIR} "-DFOLDERS=${ARGN}" -DSTAMP=${stamp}
                -P ${PROJECT_SOURCE_DIR}/cmake/CheckIncludes.cmake
        DEPENDS ${sources} ${PROJECT_SOURCE_DIR}/cmake/CheckIncludes.cmake
        COMMENT "Checking that no include goes by a relative path" VERBATIM)
    add_custom_target(lumo_include_check DEPENDS ${stamp})
endfunction()
