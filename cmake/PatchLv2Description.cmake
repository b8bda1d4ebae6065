# Corrects the plug-in description that JUCE's LV2 wrapper writes into dsp.ttl:
#  - it files every plug-in as a plain lv2:Plugin, so hosts cannot sort it; the
#    plug-in's node gets the class given here as well;
#  - with no maker e-mail it writes an empty mailbox (foaf:mbox <>), which hosts
#    resolve to the file itself and show as the author's address; it is dropped.
#
# Run as a script after the wrapper's own generation step:
#   cmake -Dttl_file=<bundle>/dsp.ttl -Dplugin_uri=<uri> -Dplugin_class=lv2:ModulatorPlugin -P PatchLv2Description.cmake
# Running it again on a corrected file changes nothing.

foreach(required ttl_file plugin_uri plugin_class)
    if(NOT DEFINED ${required})
        message(FATAL_ERROR "PatchLv2Description.cmake needs -D${required}=...")
    endif()
endforeach()

file(READ "${ttl_file}" ttl)

# JUCE writes one node per subject, separated by blank lines.
string(FIND "${ttl}" "<${plugin_uri}>\n" node_start)
if(node_start LESS 0)
    message(FATAL_ERROR "${ttl_file} describes no plug-in <${plugin_uri}>")
endif()

string(SUBSTRING "${ttl}" 0 ${node_start} before_node)
string(SUBSTRING "${ttl}" ${node_start} -1 rest)
string(FIND "${rest}" "\n\n" node_length)
string(SUBSTRING "${rest}" 0 ${node_length} node)
if(node_length LESS 0)
    set(after_node "")
else()
    string(SUBSTRING "${rest}" ${node_length} -1 after_node)
endif()

set(plain_type "a lv2:Plugin ;")
set(classified_type "a lv2:Plugin , ${plugin_class} ;")

string(FIND "${node}" "${classified_type}" already_classified)
if(already_classified LESS 0)
    string(FIND "${node}" "${plain_type}" plain_at)
    if(plain_at LESS 0)
        message(FATAL_ERROR "The node of <${plugin_uri}> in ${ttl_file} has no '${plain_type}' to extend")
    endif()
    string(REPLACE "${plain_type}" "${classified_type}" node "${node}")
endif()

string(REGEX REPLACE "\n[ \t]*foaf:mbox <> ;" "" node "${node}")

set(patched "${before_node}${node}${after_node}")
if(NOT patched STREQUAL ttl)
    file(WRITE "${ttl_file}" "${patched}")
endif()
