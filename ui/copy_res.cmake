# Copies the files of res/ into bin/res/ (nothing to do while res/ is empty
# or absent).
if(EXISTS "${SOURCE}")
  file(GLOB files "${SOURCE}/*")
  if(files)
    file(COPY ${files} DESTINATION "${DESTINATION}")
  endif()
endif()
