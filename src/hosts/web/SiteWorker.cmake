# Writes the site's service worker (cmake -P): its cache is named by a hash of every
# file it keeps, so that each build that changes the site has a cache of its own.
#   -DSITE=dir -DTEMPLATE=zor-sw.js
file(GLOB_RECURSE files RELATIVE ${SITE} ${SITE}/*)
list(REMOVE_ITEM files zor-sw.js)
list(SORT files)
set(hashes "")
set(ZOR_SITE_FILES "'./'")
foreach(file ${files})
  file(SHA256 ${SITE}/${file} hash)
  string(APPEND hashes "${file} ${hash}\n")
  string(APPEND ZOR_SITE_FILES ", '${file}'")
endforeach()
string(SHA256 ZOR_SITE_VERSION "${hashes}")
string(SUBSTRING ${ZOR_SITE_VERSION} 0 16 ZOR_SITE_VERSION)
configure_file(${TEMPLATE} ${SITE}/zor-sw.js @ONLY)
