# Packs the sidecar the way the application installs it:
#   <OUT_DIR>/zandrelo-ner.tar.gz         gzip-compressed tar holding
#                                           zandrelo-ner/            (folder, 0755)
#                                           zandrelo-ner/zandrelo-ner (the program, 0755)
#                                           zandrelo-ner/LICENSES.md  (notices of the embedded data, 0644)
#   <OUT_DIR>/zandrelo-ner.tar.gz.sha256  the archive's SHA-256 as 64 lower-case
#                                         hexadecimal digits and a line feed, nothing else
# Run by the build:
#   cmake -DPROGRAM=<built program> -DSTAGING=<scratch folder> -DOUT_DIR=<folder> -DNOTICES=<LICENSES.md>
#         [-DSTRIP=<strip>] -P make_archive.cmake
# The packed copy is stripped when a strip tool is given: debug information
# is of no use to the user and would make the archive several times larger.
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE "${STAGING}")
file(MAKE_DIRECTORY "${STAGING}/zandrelo-ner" "${OUT_DIR}")
file(CHMOD "${STAGING}/zandrelo-ner" DIRECTORY_PERMISSIONS
     OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
file(COPY_FILE "${PROGRAM}" "${STAGING}/zandrelo-ner/zandrelo-ner")
if(STRIP AND EXISTS "${STRIP}")
  execute_process(COMMAND "${STRIP}" --strip-unneeded "${STAGING}/zandrelo-ner/zandrelo-ner" RESULT_VARIABLE stripped)
  if(NOT stripped EQUAL 0)
    message(FATAL_ERROR "could not strip the packed program")
  endif()
endif()
file(CHMOD "${STAGING}/zandrelo-ner/zandrelo-ner" FILE_PERMISSIONS
     OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# The data's licences ask for their notices in every copy.
file(COPY_FILE "${NOTICES}" "${STAGING}/zandrelo-ner/LICENSES.md")
file(CHMOD "${STAGING}/zandrelo-ner/LICENSES.md" FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)

set(archive "${OUT_DIR}/zandrelo-ner.tar.gz")
# Fixed time stamps, in the tar entries and (through gzip -n) in the gzip
# header: the same program gives the same archive, hence the same digest
# and the same installed folder.
find_program(GZIP gzip)
if(GZIP)
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -E tar cf "${STAGING}/zandrelo-ner.tar" --format=gnutar
            "--mtime=2024-01-01 00:00:00 UTC" zandrelo-ner
    WORKING_DIRECTORY "${STAGING}"
    RESULT_VARIABLE result)
  if(result EQUAL 0)
    execute_process(COMMAND "${GZIP}" -n -9 -c "${STAGING}/zandrelo-ner.tar"
                    OUTPUT_FILE "${archive}" RESULT_VARIABLE result)
  endif()
else()
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -E tar czf "${archive}" --format=gnutar "--mtime=2024-01-01 00:00:00 UTC" zandrelo-ner
    WORKING_DIRECTORY "${STAGING}"
    RESULT_VARIABLE result)
endif()
if(NOT result EQUAL 0)
  message(FATAL_ERROR "could not pack ${archive}")
endif()

file(SHA256 "${archive}" digest)
file(WRITE "${archive}.sha256" "${digest}\n")
