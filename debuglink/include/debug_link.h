#pragma once
/* The debug link module's C entry points. The port to listen on comes from the environment
 * variable named by DEBUG_LINK_PORT_VARIABLE (0: any free port), the token file's path from
 * DEBUG_LINK_TOKEN_FILE_VARIABLE; without both nothing listens. On starting, the module writes
 * a fresh random token (hex digits and a newline) to that file, readable by this user only,
 * and removes it at exit. A tool's first line must be that token: any other first line,
 * leaving without one, or not finishing it within 5 seconds of connecting drops the
 * connection. */

#ifdef __cplusplus
extern "C" {
#endif

#define DEBUG_LINK_PORT_VARIABLE "TAMSEL_DEBUG_LINK_PORT"
#define DEBUG_LINK_TOKEN_FILE_VARIABLE "TAMSEL_DEBUG_LINK_TOKEN_FILE"
/* Milliseconds for the first line instead of 5000 (tests). */
#define DEBUG_LINK_FIRST_LINE_MS_VARIABLE "TAMSEL_DEBUG_LINK_FIRST_LINE_MS"
/* Lines longer than this are dropped with an "error" line back. */
#define DEBUG_LINK_MAX_LINE 65536

#define DEBUG_LINK_API __attribute__((visibility("default")))

/* Accepts, reads and writes without blocking; the bound port, or -1 when not listening. */
DEBUG_LINK_API int update_connection(void);
DEBUG_LINK_API int messages_available(void);
DEBUG_LINK_API int message_length(void);
DEBUG_LINK_API const char* message_addr(void);
DEBUG_LINK_API void pop_message(void);
DEBUG_LINK_API int redirect_log(void);
/* type: 0 log, 1 warning, 2 error; 3 an evaluation's answer, 4 its failure. */
DEBUG_LINK_API void send_log(const char* bytes, int length, int type);
/* How many connections were dropped so far for want of the right token. */
DEBUG_LINK_API int refused_connections(void);

#ifdef __cplusplus
}
#endif
