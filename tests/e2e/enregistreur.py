"""Handler for python3 -m aiosmtpd: writes what the server received.

Each message goes to the file named on the command line, as JSON: the HELO
domain, the envelope and the data's bytes (read as Latin-1, one character per
byte). The file is written beside and renamed into place, so a reader never
sees half of it.
"""

import json
import os


class Enregistreur:
    def __init__(self, chemin):
        self.chemin = chemin

    @classmethod
    def from_cli(cls, parser, *args):
        if len(args) != 1:
            parser.error("Enregistreur takes the path of the file to write")
        return cls(args[0])

    async def handle_DATA(self, server, session, envelope):
        recu = {
            "helo": session.host_name,
            "mail_from": envelope.mail_from,
            "rcpt_tos": envelope.rcpt_tos,
            "data": envelope.original_content.decode("latin-1"),
        }
        provisoire = self.chemin + ".tmp"
        with open(provisoire, "w", encoding="utf-8") as f:
            json.dump(recu, f)
        os.replace(provisoire, self.chemin)
        return "250 Message accepted for delivery"
