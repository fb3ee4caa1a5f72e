// The allocator's options, read by jemalloc when the server starts (linked
// only into a build that uses jemalloc).
//
// The large lists (twenty megabytes of stock history, twelve of orders) are
// built again after changes. Blocks past jemalloc's default threshold of 8 MB
// come from an arena that hands freed pages back to the system at once, so
// each rebuild wrote its text into fresh pages, a page fault every 4 KB: about
// 100 ms of a 115 ms rebuild of the history after one booking. With the
// threshold off such blocks are reused like any other; unused pages still go
// back to the system after jemalloc's usual ten seconds.
extern "C" {
extern const char* malloc_conf;
const char* malloc_conf = "oversize_threshold:0";
}
