cmake_minimum_required(VERSION 3.25)
# cmake -DPREFIX=… -DBUILD_DIR=… -P verifier_installation.cmake
# What `cmake --install` laid out: the two programs alone in bin/, the sample
# sheets where the program looks for them, the menu entry, its icon and the
# metainfo under the names desktops look for.
set(id fr.vexomar.Vexomar)
set(fautes "")

macro(faute texte)
    string(APPEND fautes "\n  ${texte}")
endmacro()

# bin/: the programs, executable, and nothing else (no tools, no tests).
file(GLOB programmes RELATIVE ${PREFIX}/bin ${PREFIX}/bin/*)
list(SORT programmes)
if(NOT programmes STREQUAL "vexomar;vexomar-calc")
    faute("bin/ holds '${programmes}', not 'vexomar;vexomar-calc'")
endif()
# They run from there: the GUI answers --version without a display, the
# calculator sizes the README's zone.
execute_process(COMMAND ${PREFIX}/bin/vexomar --version
    RESULT_VARIABLE statut OUTPUT_VARIABLE sortie ERROR_VARIABLE erreurs)
if(NOT statut EQUAL 0 OR NOT sortie MATCHES "^vexomar [0-9]+\\.[0-9]+\\.[0-9]+\n$")
    faute("bin/vexomar --version: status '${statut}', output '${sortie}${erreurs}'")
endif()
execute_process(COMMAND ${PREFIX}/bin/vexomar-calc --region 0 --coefficient 0 --surface 2000 --pente 1
    RESULT_VARIABLE statut OUTPUT_VARIABLE sortie ERROR_VARIABLE erreurs)
if(NOT statut EQUAL 0 OR NOT sortie MATCHES "sh70;sh15b")
    faute("bin/vexomar-calc: status '${statut}', output '${sortie}${erreurs}'")
endif()

# share/vexomar/pdf/: every sheet the build wrote, the advice among them.
set(pdf ${PREFIX}/share/vexomar/pdf)
file(GLOB feuilles_construites RELATIVE ${BUILD_DIR}/bin/pdf ${BUILD_DIR}/bin/pdf/*.pdf)
file(GLOB feuilles_installees RELATIVE ${pdf} ${pdf}/*.pdf)
if(NOT "Conseils de pose.pdf" IN_LIST feuilles_installees OR NOT "sh3.pdf" IN_LIST feuilles_installees)
    faute("share/vexomar/pdf/ lacks the advice or the first sheet: '${feuilles_installees}'")
endif()
foreach(f IN LISTS feuilles_construites)
    if(NOT f IN_LIST feuilles_installees)
        faute("share/vexomar/pdf/${f} is missing")
    endif()
endforeach()

# The desktop's files, under the application's id.
foreach(f
        share/applications/${id}.desktop
        share/metainfo/${id}.metainfo.xml
        share/icons/hicolor/scalable/apps/${id}.svg
        share/icons/hicolor/256x256/apps/${id}.png)
    if(NOT EXISTS ${PREFIX}/${f})
        faute("${f} is missing")
    endif()
endforeach()

# The entry starts a program that is installed and names the installed icon.
if(EXISTS ${PREFIX}/share/applications/${id}.desktop)
    file(STRINGS ${PREFIX}/share/applications/${id}.desktop lignes)
    if(NOT "Exec=vexomar" IN_LIST lignes)
        faute("the desktop entry does not start vexomar")
    endif()
    if(NOT "Icon=${id}" IN_LIST lignes)
        faute("the desktop entry does not name the icon ${id}")
    endif()
endif()

# The 256 px icon is what its folder says.
if(EXISTS ${PREFIX}/share/icons/hicolor/256x256/apps/${id}.png)
    file(READ ${PREFIX}/share/icons/hicolor/256x256/apps/${id}.png entete LIMIT 24 HEX)
    string(SUBSTRING "${entete}" 32 16 taille)
    if(NOT taille STREQUAL "0000010000000100")
        faute("the 256x256 icon is not 256 by 256 pixels (${taille})")
    endif()
endif()

if(fautes)
    message(FATAL_ERROR "Install layout under ${PREFIX}:${fautes}")
endif()
message(STATUS "Install layout under ${PREFIX}: as expected")
