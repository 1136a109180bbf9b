# The schema files that declare requests, one end-point table each (client/net/messages/
# endpoints/<group>.h). Code that instantiates something per end point compiles one file per
# group so that no single file has to build all of them.
set(LUDRA_ENDPOINT_GROUPS
  account home quest multi event unit gacha_shop present guild supporter investigation tutorial purchase guild_chat)
