#!/usr/bin/python3
"""A mail server on 127.0.0.1 for the tests of Send Moves.

smtp_sink.py OUTDIR [USER PASSWORD]: listens on a free port and prints it on a line of its own;
every message received is written to OUTDIR/N.eml (its bytes as the client sent them) with
OUTDIR/N.env (the envelope: the sender, then one receiver a line).  With USER and PASSWORD a
login is required (plain text over loopback, no TLS).  Ends on SIGTERM or after 60 seconds.
"""
import asyncio
import logging
import os
import signal
import sys
import warnings

from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword


class Sink:
    def __init__(self, out):
        self.out = out
        self.count = 0

    async def handle_DATA(self, server, session, envelope):
        self.count += 1
        base = os.path.join(self.out, str(self.count))
        with open(base + ".env.tmp", "w") as f:
            f.write(envelope.mail_from + "\n" + "".join(r + "\n" for r in envelope.rcpt_tos))
        with open(base + ".eml", "wb") as f:
            f.write(envelope.original_content)
        os.rename(base + ".env.tmp", base + ".env")
        return "250 OK"


def main():
    # The login over plain text is what these tests want; the server's warnings about it are not.
    warnings.simplefilter("ignore")
    logging.getLogger("mail.log").setLevel(logging.CRITICAL)
    out = sys.argv[1]
    login = tuple(sys.argv[2:4]) if len(sys.argv) >= 4 else None

    def authenticate(server, session, envelope, mechanism, data):
        ok = isinstance(data, LoginPassword) and (data.login.decode(), data.password.decode()) == login
        return AuthResult(success=ok, handled=False)

    loop = asyncio.new_event_loop()
    handler = Sink(out)

    def factory():
        return SMTP(handler, hostname="sink.test", auth_required=login is not None, auth_require_tls=False,
                    authenticator=authenticate if login else None, decode_data=False)

    server = loop.run_until_complete(loop.create_server(factory, "127.0.0.1", 0))
    print(server.sockets[0].getsockname()[1], flush=True)
    loop.add_signal_handler(signal.SIGTERM, loop.stop)
    loop.call_later(60, loop.stop)
    loop.run_forever()
    server.close()


main()
