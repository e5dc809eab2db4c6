# The maker's details and the hosts of the outbound links, kept in one place.
# The defaults use the reserved .example domain; a release build sets real values:
#   cmake -DVINTREL_HOME_HOST=... -DVINTREL_STORIES_HOST=...
set(VINTREL_MAKER_NAME "Pellomir" CACHE STRING "The maker's site name (About tab, version record)")
set(VINTREL_HOME_HOST "www.pellomir.example" CACHE STRING "Host of the maker's home site (update page and link label)")
set(VINTREL_MAKER_ADDRESS "http://${VINTREL_HOME_HOST}" CACHE STRING "The maker's web address (About tab, version record)")
set(VINTREL_STORIES_HOST "stories.pellomir.example" CACHE STRING "Host of the online-stories site")
# The reverse-DNS id of the desktop entry, taken from the maker's domain:
# www.pellomir.example gives example.pellomir.Vintrel.
string(TOLOWER "${VINTREL_HOME_HOST}" maker_domain)
string(REGEX REPLACE "^www\\." "" maker_domain "${maker_domain}")
string(REPLACE "." ";" maker_domain "${maker_domain}")
list(REVERSE maker_domain)
list(JOIN maker_domain "." VINTREL_APP_ID)
string(APPEND VINTREL_APP_ID ".Vintrel")
