# Fails when a file of the simulated unit includes the editor's link: the unit
# frames, packs and reads its messages with its own codec (tools/sim/SimCodec),
# so a fault in an encoder the editor uses cannot make both sides agree.
# Run as a test: cmake -DSOURCE_DIR=<project> -P CheckSimIndependent.cmake
if(NOT SOURCE_DIR)
    message(FATAL_ERROR "SOURCE_DIR not given")
endif()

file(GLOB_RECURSE sim_files "${SOURCE_DIR}/tools/sim/*.h" "${SOURCE_DIR}/tools/sim/*.cpp")
set(offenders "")
foreach(file IN LISTS sim_files)
    file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]device/link/")
    foreach(line IN LISTS lines)
        file(RELATIVE_PATH name "${SOURCE_DIR}" "${file}")
        string(STRIP "${line}" line)
        list(APPEND offenders "${name}: ${line}")
    endforeach()
endforeach()

if(offenders)
    list(JOIN offenders "\n  " text)
    message(FATAL_ERROR "The simulated unit includes the editor's link code:\n  ${text}")
endif()
