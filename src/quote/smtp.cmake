# The quote message, the SMTP session and the send button.
target_sources(vexomar_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/message.h ${CMAKE_CURRENT_LIST_DIR}/message.cpp
    ${CMAKE_CURRENT_LIST_DIR}/smtp.h ${CMAKE_CURRENT_LIST_DIR}/smtp.cpp
    ${CMAKE_CURRENT_LIST_DIR}/machinesmtp.h ${CMAKE_CURRENT_LIST_DIR}/machinesmtp.cpp
    ${CMAKE_CURRENT_LIST_DIR}/smtpsession.h ${CMAKE_CURRENT_LIST_DIR}/smtpsession.cpp
    ${CMAKE_CURRENT_LIST_DIR}/connexion.h ${CMAKE_CURRENT_LIST_DIR}/connexion.cpp)

target_sources(vexomar_ui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/smtpmail.h ${CMAKE_CURRENT_LIST_DIR}/smtpmail.cpp
    ${CMAKE_CURRENT_LIST_DIR}/devis.h ${CMAKE_CURRENT_LIST_DIR}/devis.cpp)
