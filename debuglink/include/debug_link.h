#pragma once
/* The debug link module's C entry points. The port to listen on comes from the environment
 * variable named by DEBUG_LINK_PORT_VARIABLE (0: any free port); without it nothing listens. */

#ifdef __cplusplus
extern "C" {
#endif

#define DEBUG_LINK_PORT_VARIABLE "TAMSEL_DEBUG_LINK_PORT"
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

#ifdef __cplusplus
}
#endif
