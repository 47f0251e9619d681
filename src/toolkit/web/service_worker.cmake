# Writes a site's service worker once the site is built:
#   cmake -DSITE=dir -DTEMPLATE=service-worker.js.in -P service_worker.cmake
# It lists every file of the site (the worker itself aside) and is named
# after a digest of their contents, so that any change makes a new version;
# it knows each file's digest, to check a copy the page hands it.
file(GLOB_RECURSE files RELATIVE "${SITE}" "${SITE}/*")
list(REMOVE_ITEM files service-worker.js service-worker.js.gz)
# The gzipped copies are the server's business: a browser asks for the file.
list(FILTER files EXCLUDE REGEX "\\.gz$")
list(SORT files)
set(digests "")
set(SITE_FILES "'./'")
set(SITE_DIGESTS "")
foreach(file IN LISTS files)
    file(SHA256 "${SITE}/${file}" digest)
    string(APPEND digests "${file} ${digest}\n")
    string(APPEND SITE_FILES ", './${file}'")
    string(APPEND SITE_DIGESTS "\n    './${file}': '${digest}',")
endforeach()
string(SHA256 SITE_VERSION "${digests}")
string(SUBSTRING "${SITE_VERSION}" 0 16 SITE_VERSION)
configure_file("${TEMPLATE}" "${SITE}/service-worker.js" @ONLY)
