# Distinctive stand-in build keys for the sanitizer build (cmake -C): the key-leak scan looks for
# these in every line and file a game session writes. Test values, not secrets; the committed-keys
# check accepts exactly these and the fake defaults of sdk/CMakeLists.txt.
set(TRAILTOWN_HALCYRA_MAX_KEY
    "553cW2Hd_A4IsnLprFIP4cTMEd5zH42gIhdv8BCOmRknAbIkAUWX310lZ_ZxtLWeIcgbHIFfcOLcN4o-rrh5fh" CACHE STRING "")
set(TRAILTOWN_HALCYRA_SINGULAR_API_KEY "reltestco_7f4e8f55" CACHE STRING "")
set(TRAILTOWN_HALCYRA_SINGULAR_SECRET_KEY "19dc15e93d4eca276e1cc315c5a127ca" CACHE STRING "")
