# CPack's per-generator settings (CPACK_PROJECT_CONFIG_FILE): the tarball's
# tree is relative (bin/, lib/, share/ in its folder); the .deb's is /usr.
if(CPACK_GENERATOR STREQUAL "DEB")
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
else()
  set(CPACK_PACKAGING_INSTALL_PREFIX "")
endif()
